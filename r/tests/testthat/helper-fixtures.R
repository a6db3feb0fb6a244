# The scenarios of fixtures/scenarios.tsv and what the program and the
# library made of them (the ctest RPackage.* keeps those files up to date).

scenarios <- function() {
  utils::read.delim(test_path("fixtures", "scenarios.tsv"), comment.char = "#", quote = "",
                    colClasses = "character", na.strings = character(0))
}

fixture_lines <- function(name) readLines(test_path("fixtures", name))

# The readings of a scenario's input file as a data frame: the data set for
# the example (dates as Date), the test copy read by utils::read.table for
# the others (dates as month/day/year text).
scenario_data <- function(input) {
  if (basename(input) == "poll.txt") return(poll)
  utils::read.table(test_path("data", basename(input)), header = TRUE,
                    colClasses = c("character", "character", "numeric", "numeric"))
}

# mood() on a scenario, with the arguments its table gives.
scenario_mood <- function(s) {
  arguments <- eval(parse(text = paste0("list(", s$mood_arguments, ")")))
  do.call(mood, c(list(scenario_data(s$input)), arguments))
}

# Every number of a mood() result as the fixture <name>.exact prints the
# library's: doubles with 17 digits and floats with 9, which read back to
# the same bits, so equal texts are equal numbers.
exact_lines <- function(m) {
  g17 <- function(x) sprintf("%.17g", x)
  g9 <- function(x) sprintf("%.9g", x)
  moods <- grep("^mood", names(m$mood), value = TRUE)
  loadings <- grep("^loading", names(m$loadings), value = TRUE)
  dimensions <- lapply(seq_along(m$converged), function(p) {
    v <- m$variance[p, ]
    it <- m$iterations[m$iterations$dimension == p, ]
    c(paste("dimension", p, if (m$converged[p]) "converged" else "not-converged",
            g17(v$eigenvalue), g17(v$maximum), g17(v$explained)),
      paste("iteration", p, it$iteration, g17(it$convergence), g9(it$criterion),
            g9(it$reliability), g9(it$alpha_forward), g9(it$alpha_backward)))
  })
  c(do.call(paste, c(list("mood", m$mood$period), lapply(m$mood[moods], g17))),
    do.call(paste, c(list("loading", m$loadings$series, m$loadings$readings),
                     lapply(m$loadings[loadings], g9),
                     list(g17(m$loadings$mean), g17(m$loadings$sd)))),
    paste("scale", g17(m$scale[["mean"]]), g17(m$scale[["sd"]])),
    unlist(dimensions))
}

# Every warning of an expression, and its value.
with_warnings <- function(expr) {
  messages <- character(0)
  value <- withCallingHandlers(expr, warning = function(w) {
    messages <<- c(messages, conditionMessage(w))
    invokeRestart("muffleWarning")
  })
  list(value = value, warnings = messages)
}
