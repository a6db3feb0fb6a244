# mood(by = ): the rows split into units by one column, each unit estimated
# on its own with the same arguments, as mood() on that unit's rows alone.

# The unit of every row and the units in the program's unit order: by number
# when the column holds numbers (or texts that all read as numbers), the
# smallest number of a name deciding; else by the bytes of the names. A
# factor's units keep the order of its levels, as a Stata number column with
# value labels is ordered by its numbers and shown by its labels.
unit_order <- function(x) {
  if (is.factor(x)) {
    names <- as.character(x)
    return(list(name = names, units = levels(x)[levels(x) %in% names]))
  }
  names <- enc2utf8(as.character(x))
  numbers <- if (is.numeric(x)) as.numeric(x) else NULL
  if (is.character(x) && all(grepl(number_text, names[!is.na(names)]))) {
    numbers <- as.numeric(names)
  }
  present <- !is.na(names)
  order_of <- if (is.null(numbers)) order(names[present], method = "radix")
              else order(numbers[present], names[present], method = "radix")
  list(name = names, units = unique(names[present][order_of]))
}

# A number as the csv reader takes one: a sign, digits with at most one
# point among or after them, an exponent.
number_text <- "^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"

mood_by_unit <- function(data, by, series, date, value, cases, settings, call, data_name,
                         interval, multiple, smoothing) {
  column <- data[[by]]
  if (!(is.character(column) || is.factor(column) || is.numeric(column) ||
        is.logical(column))) {
    argument_error("by", sprintf(
      "names column \"%s\", which should hold texts, factors or numbers, not %s",
      by, shown(class(column))), call)
  }
  rows <- role_rows(data, series, date, value, cases, call, by = by)
  order <- unit_order(column[rows$row])
  units <- order$units
  groups <- split(seq_along(order$name), factor(order$name, levels = units))
  fits <- lapply(groups, function(which) {
    fit <- estimate_rows(rows, which, settings, data_name)
    fit$rows <- which
    fit
  })
  refused <- refused_rows(rows, fits)
  warn_refused(refused)

  estimated <- logical(length(units))
  reason <- rep(NA_character_, length(units))
  moods <- list()
  for (u in seq_along(units)) {
    fit <- fits[[u]]
    if (is.null(fit$error)) {
      estimated[u] <- TRUE
      moods[[units[u]]] <- new_mood(fit, call, data_name, interval, multiple, smoothing,
                                    refused[0L, ], unit = units[u])
      next
    }
    # Redrawing or bands that cannot be made stop the call, as for one Mood.
    if (fit$argument %in% c("resample", "bootstrap")) {
      argument_error(fit$argument, sprintf("for unit \"%s\": %s", units[u], fit$error), call)
    }
    reason[u] <- if (fit$argument == "data") paste("its data", fit$error)
                 else paste("`from`/`to`", fit$error)
    warning(sprintf("unit \"%s\" is left out: %s", units[u], reason[u]), call. = FALSE)
  }
  if (!any(estimated)) {
    argument_error("by", sprintf(
      "names column \"%s\", none of whose %d %s has anything to estimate", by, length(units),
      if (length(units) == 1L) "unit" else "units"), call)
  }
  panel_mood(moods, units, estimated, reason, refused, call, by, data_name, interval, multiple,
             smoothing, settings)
}

# The units' results as one: the tables stacked with a `unit` column first.
panel_mood <- function(moods, units, estimated, reason, refused, call, by, data_name,
                       interval, multiple, smoothing, settings) {
  stacked <- function(part, of = function(m) m[[part]]) {
    tables <- lapply(names(moods), function(unit) {
      table <- of(moods[[unit]])
      cbind(data.frame(unit = rep(unit, nrow(table)), stringsAsFactors = FALSE), table)
    })
    table <- do.call(rbind, tables)
    rownames(table) <- NULL
    table
  }
  by_unit <- function(part) do.call(rbind, lapply(moods, `[[`, part))
  number <- match(names(moods), units)
  unit_logs <- vapply(seq_along(units), function(u) {
    body <- if (estimated[u]) moods[[units[u]]]$log else paste0("Not estimated: ", reason[u], "\n")
    sprintf("Unit %d of %d: %s\n%s", u, length(units), units[u], body)
  }, character(1))
  summary_of <- function(m) {
    c(series = m$info$series, readings = m$info$readings, periods = nrow(m$mood))
  }
  counts <- matrix(NA_real_, length(units), 3L,
                   dimnames = list(NULL, c("series", "readings", "periods")))
  counts[number, ] <- do.call(rbind, lapply(moods, summary_of))
  unit_table <- data.frame(unit = units, estimated = estimated, reason = reason,
                           series = as.integer(counts[, "series"]),
                           readings = counts[, "readings"],
                           periods = as.integer(counts[, "periods"]), stringsAsFactors = FALSE)
  converged <- by_unit("converged")
  colnames(converged) <- paste0("dimension", seq_len(settings$dimensions))
  first <- moods[[1L]]
  bands <- NULL
  if (!is.null(first$bands)) {
    bands <- first$bands[c("replicates", "resample", "level", "seed")]
    bands$dimensions <- stacked("bands", function(m) m$bands$dimensions)
  }
  structure(list(
    mood = stacked("mood"),
    loadings = stacked("loadings"),
    iterations = stacked("iterations"),
    variance = stacked("variance"),
    converged = converged,
    scale = by_unit("scale"),
    bands = bands,
    units = unit_table,
    call = call,
    info = list(data = data_name, by = by, interval = interval, multiple = multiple,
                dimensions = settings$dimensions, smoothing = smoothing),
    left_out = stacked("left_out"),
    skipped = refused,
    log = paste(unit_logs, collapse = "\n")), class = "zlevo_mood")
}
