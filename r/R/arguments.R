# Checks of mood()'s arguments. A wrong argument stops with an error of
# class "zlevo_argument_error" whose message starts with the argument's name
# and says what it should be.

argument_error <- function(argument, what, call) {
  message <- paste0("`", argument, "` ", what)
  stop(structure(class = c("zlevo_argument_error", "error", "condition"),
                 list(message = message, call = call)))
}

is_single_number <- function(x) {
  is.numeric(x) && length(x) == 1L && !is.na(x) && !inherits(x, c("Date", "POSIXt"))
}

is_whole <- function(x, lowest, highest) {
  is_single_number(x) && x == round(x) && x >= lowest && x <= highest
}

check_whole <- function(x, argument, lowest, highest, call) {
  if (!is_whole(x, lowest, highest)) {
    argument_error(argument, sprintf("should be a whole number from %s to %s, not %s",
                                     format(lowest, scientific = FALSE),
                                     format(highest, scientific = FALSE), shown(x)), call)
  }
  x
}

check_choice <- function(x, argument, choices, call) {
  if (!is.character(x) || length(x) != 1L || is.na(x) || !(x %in% choices)) {
    argument_error(argument, sprintf("should be one of %s, not %s",
                                     paste0("\"", choices, "\"", collapse = ", "), shown(x)),
                   call)
  }
  x
}

check_flag <- function(x, argument, call) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    argument_error(argument, sprintf("should be TRUE or FALSE, not %s", shown(x)), call)
  }
  x
}

# The name of a column of `data`; NULL is allowed where `optional`.
check_column <- function(x, argument, data, call, optional = FALSE) {
  if (optional && is.null(x)) return(NULL)
  if (!is.character(x) || length(x) != 1L || is.na(x)) {
    argument_error(argument, sprintf("should name a column of `data`%s, not %s",
                                     if (optional) " (or be NULL)" else "", shown(x)), call)
  }
  if (!(x %in% names(data))) {
    argument_error(argument, sprintf("names \"%s\", which is no column of `data` (its columns: %s)",
                                     x, paste(names(data), collapse = ", ")), call)
  }
  x
}

# A value as an error message shows it: short, on one line.
shown <- function(x) {
  if (is.null(x)) return("NULL")
  text <- paste(deparse(x, width.cutoff = 60L, nlines = 1L), collapse = " ")
  if (nchar(text) > 60L) text <- paste0(substr(text, 1L, 57L), "...")
  text
}
