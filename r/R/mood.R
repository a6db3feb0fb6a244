mood <- function(data, series = "varname", date = "date", value = "index",
                 cases = "ncases", interval = "annual", multiple = 1, from = NULL,
                 to = NULL, dimensions = 1, smoothing = TRUE, bootstrap = 0,
                 resample = "series", level = 95, seed = 1, by = NULL, threads = NULL) {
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
  check_whole(bootstrap, "bootstrap", 0, most_replicates, call)
  if (bootstrap == 1) {
    argument_error("bootstrap", "should be 0 (no bands) or 2 or more replicates, not 1", call)
  }
  check_choice(resample, "resample", c("series", "readings"), call)
  if (!is_single_number(level) || level < 50 || level > 99.9) {
    argument_error("level", paste("should be a percentage from 50 to 99.9, not", shown(level)),
                   call)
  }
  check_whole(seed, "seed", 0, 2^53, call)
  check_column(by, "by", data, call, optional = TRUE)
  if (!is.null(threads)) check_whole(threads, "threads", 1, most_threads, call)

  settings <- list(interval = letter, multiple = as.integer(multiple), first = first,
                   last = last, dimensions = as.integer(dimensions), smoothing = smoothing,
                   bootstrap = as.integer(bootstrap), resample = resample,
                   level = as.numeric(level), seed = as.numeric(seed),
                   threads = if (is.null(threads)) 0L else as.integer(threads))
  if (!is.null(by)) {
    return(mood_by_unit(data, by, series, date, value, cases, settings, call, data_name,
                        interval, multiple, smoothing))
  }
  rows <- role_rows(data, series, date, value, cases, call)
  fit <- estimate_rows(rows, seq_along(rows$row), settings, data_name)
  refused <- refused_rows(rows, list(fit))
  warn_refused(refused)
  if (!is.null(fit$error)) argument_error(fit_argument(fit), fit$error, call)
  new_mood(fit, call, data_name, interval, multiple, smoothing, refused)
}

# The program's limits: replicates a run takes, threads it runs on.
most_replicates <- 1000000
most_threads <- 1024

# The library's estimation (and bands) of the rows `which` of role_rows().
estimate_rows <- function(rows, which, settings, data_name) {
  s <- settings
  .estimate_mood(rows$label[which], rows$year[which], rows$month[which], rows$day[which],
                 rows$value[which], if (length(rows$cases)) rows$cases[which] else numeric(0),
                 s$interval, s$multiple, s$first, s$last, s$dimensions, s$smoothing,
                 s$bootstrap, s$resample, s$level, s$seed, s$threads, data_name)
}

# The argument a failed estimation names: the library says "data",
# "from/to", "resample" or "bootstrap".
fit_argument <- function(fit) if (fit$argument == "from/to") "from`/`to" else fit$argument

# Every row of `data` skipped as unreadable, with the reason: those R found
# and those the library refused in each fit (whose rows count within the
# rows it was given, `fit$rows`, or all of them).
refused_rows <- function(rows, fits) {
  refused <- rows$refused
  for (fit in fits) {
    which <- if (is.null(fit$rows)) seq_along(rows$row) else fit$rows
    refused <- rbind(refused, data.frame(row = rows$row[which[fit$refused$row]],
                                         reason = fit$refused$reason))
  }
  refused <- refused[order(refused$row), , drop = FALSE]
  rownames(refused) <- NULL
  refused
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
# be read are left out with the reason (`refused`, by row of `data`). With
# `by`, a row with NA or "" in that column has no unit and is left out too.
role_rows <- function(data, series, date, value, cases, call, by = NULL) {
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
  # A row without a unit, as an empty cell of a csv file has none.
  if (!is.null(by)) missing <- missing | is.na(data[[by]]) | as.character(data[[by]]) %in% ""
  if (any(missing)) {
    roles <- paste(c(series, date, value, cases, by), collapse = ", ")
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

# The result of one estimation; `unit` names the unit it is of in the
# warnings, which a by-unit result gives for each unit.
new_mood <- function(fit, call, data_name, interval, multiple, smoothing, refused,
                     unit = NULL) {
  about <- if (is.null(unit)) "" else sprintf("unit \"%s\": ", unit)
  periods <- fit$mood
  mood_table <- data.frame(period = periods$period,
                           start = make_date(periods$year, periods$month, periods$day),
                           stringsAsFactors = FALSE)
  dims <- length(fit$converged)
  # Each dimension's Mood, then its band when there is one, as the bands
  # csv has them.
  for (name in grep("^mood", names(periods), value = TRUE)) {
    mood_table[[name]] <- periods[[name]]
    for (band in paste0(c("lower", "upper", "se"), sub("^mood", "", name))) {
      mood_table[[band]] <- fit$bands$columns[[band]]
    }
  }

  for (p in which(!fit$converged)) {
    warning(sprintf(paste("%sdimension %d did not converge in %d iterations;",
                          "its Mood is unscaled and its loadings are 0"),
                    about, p, sum(fit$iterations$dimension == p)), call. = FALSE)
  }
  if (length(fit$left_out$series) > 0L) {
    warning(paste0(about, "series left out: ",
                   paste0(fit$left_out$series, " (", fit$left_out$reason, ")", collapse = "; ")),
            call. = FALSE)
  }
  bands <- NULL
  if (!is.null(fit$bands)) {
    details <- as.data.frame(fit$bands$dimensions)
    bands <- fit$bands[c("replicates", "resample", "level", "seed")]
    bands$dimensions <- details[names(details) != "too_many_left_out"]
    for (p in which(details$too_many_left_out)) {
      warning(sprintf(paste("%sdimension %d: more than 5%% of the replicates were left out",
                            "(%d of %d); the band rests on the %d that were not"),
                      about, p, details$left_out[p], bands$replicates, details$used[p]),
              call. = FALSE)
    }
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
    bands = bands,
    call = call,
    info = list(data = data_name, interval = interval, multiple = multiple,
                dimensions = dims, smoothing = smoothing, readings = fit$records,
                series = fit$series,
                window = make_date(window[c(1L, 4L)], window[c(2L, 5L)], window[c(3L, 6L)])),
    left_out = as.data.frame(fit$left_out, stringsAsFactors = FALSE),
    skipped = refused,
    log = fit$log), class = "zlevo_mood")
}
