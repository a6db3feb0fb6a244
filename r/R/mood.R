mood <- function(data, series = "varname", date = "date", value = "index",
                 cases = "ncases", interval = "annual", multiple = 1, from = NULL,
                 to = NULL, dimensions = 1, smoothing = TRUE, bootstrap = 0,
                 resample = "series", level = 95, seed = 1, by = NULL) {
  call <- match.call()
  data_name <- name_of_data(substitute(data))
  if (!is.data.frame(data)) {
    argument_error("data", paste("should be a data frame, not", shown(class(data))), call)
  }
  check_column(series, "series", data, call)
  check_column(date, "date", data, call)
  check_column(value, "value", data, call)
  check_column(cases, "cases", data, call, optional = TRUE)
  letter <- letter_names[[check_choice(interval, "interval", names(letter_names), call)]]
  check_whole(multiple, "multiple", 1, 9999, call)
  if (letter != "o" && multiple != 1) {
    argument_error("multiple", sprintf(paste(
      "gives the years per period of interval = \"years\";",
      "with interval = \"%s\" it should be 1, not %s"), interval, shown(multiple)), call)
  }
  first <- window_end(from, "from", call)
  last <- window_end(to, "to", call)
  check_whole(dimensions, "dimensions", 1, 2, call)
  check_flag(smoothing, "smoothing", call)
  check_whole(bootstrap, "bootstrap", 0, .Machine$integer.max, call)
  if (bootstrap == 1) {
    argument_error("bootstrap", "should be 0 (no bands) or 2 or more replicates, not 1", call)
  }
  check_choice(resample, "resample", c("series", "readings"), call)
  if (!is_single_number(level) || level < 50 || level > 99.9) {
    argument_error("level", paste("should be a percentage from 50 to 99.9, not", shown(level)),
                   call)
  }
  check_whole(seed, "seed", 0, 4294967295, call)
  if (bootstrap > 0) {
    argument_error("bootstrap", paste(
      "asks for bands, which this version of zlevo cannot estimate yet;",
      "use bootstrap = 0"), call)
  }
  if (!is.null(by)) {
    argument_error("by", paste(
      "asks for one Mood per unit, which this version of zlevo cannot estimate yet;",
      "use by = NULL"), call)
  }

  rows <- role_rows(data, series, date, value, cases, call)
  fit <- .estimate_mood(rows$label, rows$year, rows$month, rows$day, rows$value, rows$cases,
                        letter, as.integer(multiple), first, last, as.integer(dimensions),
                        smoothing, as.numeric(seed), data_name)
  refused <- rbind(rows$refused,
                   data.frame(row = rows$row[fit$refused$row], reason = fit$refused$reason))
  refused <- refused[order(refused$row), , drop = FALSE]
  warn_refused(refused)
  if (!is.null(fit$error)) {
    argument_error(if (fit$argument == "data") "data" else "from`/`to", fit$error, call)
  }
  new_mood(fit, call, data_name, interval, multiple, smoothing, refused)
}

# What the report calls the data: the expression that gave them, or "data"
# when they came as a value (do.call) or the expression is long.
name_of_data <- function(expression) {
  if (!is.name(expression) && !is.call(expression)) return("data")
  text <- deparse(expression, width.cutoff = 500L)
  if (length(text) != 1L || nchar(text) > 80L) "data" else text
}

# The interval names mood() takes.
letter_names <- c(daily = "d", monthly = "m", quarterly = "q", annual = "a", years = "o")

# The role columns of the rows that hold a reading: rows with NA in a role
# column are left out with a warning saying how many; rows whose date cannot
# be read are left out with the reason (`refused`, by row of `data`).
role_rows <- function(data, series, date, value, cases, call) {
  label <- data[[series]]
  dates <- data[[date]]
  values <- data[[value]]
  counts <- if (is.null(cases)) NULL else data[[cases]]
  if (!(is.character(label) || is.factor(label) || is.numeric(label))) {
    argument_error("series", sprintf(
      "names column \"%s\", which should hold texts or numbers, not %s",
      series, shown(class(label))), call)
  }
  if (!(is_date_class(dates) || is.character(dates) || is.factor(dates))) {
    argument_error("date", sprintf(
      "names column \"%s\", which should hold dates (Date, POSIXct or text), not %s",
      date, shown(class(dates))), call)
  }
  if (!is.numeric(values)) {
    argument_error("value", sprintf("names column \"%s\", which should hold numbers, not %s",
                                    value, shown(class(values))), call)
  }
  if (!is.null(counts) && !is.numeric(counts)) {
    argument_error("cases", sprintf("names column \"%s\", which should hold numbers, not %s",
                                    cases, shown(class(counts))), call)
  }

  missing <- is.na(label) | is.na(dates) | is.na(values)
  if (!is.null(counts)) missing <- missing | is.na(counts)
  if (any(missing)) {
    roles <- paste(c(series, date, value, cases), collapse = ", ")
    n <- sum(missing)
    warning(simpleWarning(sprintf("%d %s with NA in a role column (%s) %s skipped", n,
                                  if (n == 1L) "row" else "rows", roles,
                                  if (n == 1L) "is" else "are"), call))
  }
  row <- which(!missing)
  parts <- date_parts(dates[row])
  readable <- is.na(parts$reason) | parts$reason == ""
  refused <- data.frame(row = row[!readable], reason = parts$reason[!readable])
  row <- row[readable]
  keep <- function(column) column[readable]
  list(row = row, label = as.character(label[row]), year = keep(parts$year),
       month = keep(parts$month), day = keep(parts$day), value = as.numeric(values[row]),
       cases = if (is.null(counts)) numeric(0) else as.numeric(counts[row]), refused = refused)
}

# One warning for the rows that hold no reading that can be read, naming the
# first few with the reason.
warn_refused <- function(refused) {
  n <- nrow(refused)
  if (n == 0L) return(invisible())
  shown_rows <- utils::head(refused, 5L)
  named <- paste0("row ", shown_rows$row, ": ", shown_rows$reason, collapse = "; ")
  more <- if (n > 5L) sprintf("; and %d more", n - 5L) else ""
  warning(sprintf("%d %s skipped (%s%s); $skipped lists %s", n,
                  if (n == 1L) "row is" else "rows are", named, more,
                  if (n == 1L) "it" else "them"), call. = FALSE)
}

new_mood <- function(fit, call, data_name, interval, multiple, smoothing, refused) {
  periods <- fit$mood
  mood_table <- data.frame(period = periods$period,
                           start = make_date(periods$year, periods$month, periods$day),
                           stringsAsFactors = FALSE)
  dims <- length(fit$converged)
  for (name in grep("^mood", names(periods), value = TRUE)) mood_table[[name]] <- periods[[name]]

  for (p in which(!fit$converged)) {
    warning(sprintf(paste("dimension %d did not converge in %d iterations;",
                          "its Mood is unscaled and its loadings are 0"),
                    p, sum(fit$iterations$dimension == p)), call. = FALSE)
  }
  if (length(fit$left_out$series) > 0L) {
    warning(paste0("series left out: ",
                   paste0(fit$left_out$series, " (", fit$left_out$reason, ")", collapse = "; ")),
            call. = FALSE)
  }
  window <- fit$window
  rownames(refused) <- NULL
  structure(list(
    mood = mood_table,
    loadings = as.data.frame(fit$loadings, stringsAsFactors = FALSE),
    iterations = as.data.frame(fit$iterations),
    variance = as.data.frame(fit$variance),
    converged = fit$converged,
    scale = fit$scale,
    call = call,
    info = list(data = data_name, interval = interval, multiple = multiple,
                dimensions = dims, smoothing = smoothing, readings = fit$records,
                series = fit$series,
                window = make_date(window[c(1L, 4L)], window[c(2L, 5L)], window[c(3L, 6L)])),
    left_out = as.data.frame(fit$left_out, stringsAsFactors = FALSE),
    skipped = refused,
    log = fit$log), class = "zlevo_mood")
}
