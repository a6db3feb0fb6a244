# print, summary, plot and as.data.frame for the result of mood().

mood_columns <- function(x) grep("^mood[0-9]*$", names(x$mood), value = TRUE)

print.zlevo_mood <- function(x, ...) {
  info <- x$info
  periods <- nrow(x$mood)
  cat(sprintf("Mood of %s by dyad ratios: %d series, %s readings in the window\n", info$data,
              info$series, format(info$readings, big.mark = ",")))
  span <- if (info$interval == "years") sprintf("%d-year", as.integer(info$multiple))
          else paste0(toupper(substr(info$interval, 1L, 1L)), substring(info$interval, 2L))
  cat(sprintf("%s periods from %s to %s (%d); smoothing %s\n", span, x$mood$period[1L],
              x$mood$period[periods], periods, if (info$smoothing) "on" else "off"))
  for (p in seq_along(x$converged)) {
    iterations <- sum(x$iterations$dimension == p)
    cat(sprintf("Dimension %d: %s %d iterations; explains %.1f%% of the variance\n", p,
                if (x$converged[p]) "converged in" else "did NOT converge in", iterations,
                100 * x$variance$explained[p]))
  }
  cat("\n")
  shown <- 10L
  print(utils::head(x$mood, shown), row.names = FALSE)
  if (periods > shown) {
    cat(sprintf("... %d more periods in $mood; summary() shows the loadings\n", periods - shown))
  }
  invisible(x)
}

# The log's tables: the report the program writes to <root>.log for the
# same readings and options (the report's file line names the data frame).
summary.zlevo_mood <- function(object, ...) {
  structure(list(log = object$log, loadings = object$loadings,
                 iterations = object$iterations, variance = object$variance,
                 scale = object$scale), class = "summary.zlevo_mood")
}

print.summary.zlevo_mood <- function(x, ...) {
  cat(x$log)
  invisible(x)
}

as.data.frame.zlevo_mood <- function(x, row.names = NULL, optional = FALSE, ...) {
  table <- x$mood
  if (!is.null(row.names)) rownames(table) <- row.names
  table
}

# The Mood over time, one line per dimension, with its band as a shaded area
# when the estimation has one.
plot.zlevo_mood <- function(x, dimensions = seq_along(x$converged), col = c("black", "firebrick"),
                            main = NULL, xlab = "", ylab = "Mood", ...) {
  moods <- mood_columns(x)[dimensions]
  bands <- lapply(moods, function(m) {
    lower <- sub("^mood", "lower", m)
    upper <- sub("^mood", "upper", m)
    if (all(c(lower, upper) %in% names(x$mood))) x$mood[c(lower, upper)] else NULL
  })
  start <- x$mood$start
  values <- unlist(c(x$mood[moods], bands))
  values <- values[is.finite(values)]
  if (is.null(main)) {
    main <- sprintf("Mood, %s to %s", x$mood$period[1L], x$mood$period[nrow(x$mood)])
  }
  plot(start, rep(NA_real_, length(start)), type = "n",
       ylim = if (length(values)) range(values) else c(0, 1),
       main = main, xlab = xlab, ylab = ylab, ...)
  for (k in seq_along(moods)) {
    colour <- col[(k - 1L) %% length(col) + 1L]
    band <- bands[[k]]
    if (!is.null(band)) {
      shown <- is.finite(band[[1L]]) & is.finite(band[[2L]])
      polygon(c(start[shown], rev(start[shown])), c(band[[1L]][shown], rev(band[[2L]][shown])),
              col = adjustcolor(colour, alpha.f = 0.2), border = NA)
    }
    lines(start, x$mood[[moods[k]]], col = colour, lwd = 2)
  }
  if (length(moods) > 1L) {
    legend("topleft", legend = paste("Dimension", dimensions), col = col[seq_along(moods)],
           lwd = 2, bty = "n")
  }
  invisible(x)
}
