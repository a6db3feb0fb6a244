# print, summary, plot and as.data.frame for the result of mood().

mood_columns <- function(x) grep("^mood[0-9]*$", names(x$mood), value = TRUE)

print.zlevo_mood <- function(x, ...) {
  if (is.null(x$units)) print_one(x) else print_units(x)
  invisible(x)
}

print_one <- function(x) {
  info <- x$info
  periods <- nrow(x$mood)
  cat(sprintf("Mood of %s by dyad ratios: %d series, %s readings in the window\n", info$data,
              info$series, format(info$readings, big.mark = ",")))
  cat(sprintf("%s periods from %s to %s (%d); smoothing %s\n", period_span(info),
              x$mood$period[1L], x$mood$period[periods], periods,
              if (info$smoothing) "on" else "off"))
  for (p in seq_along(x$converged)) {
    iterations <- sum(x$iterations$dimension == p)
    cat(sprintf("Dimension %d: %s %d iterations; explains %.1f%% of the variance\n", p,
                if (x$converged[p]) "converged in" else "did NOT converge in", iterations,
                100 * x$variance$explained[p]))
  }
  print_bands(x$bands)
  cat("\n")
  shown <- 10L
  print(utils::head(x$mood, shown), row.names = FALSE)
  if (periods > shown) {
    cat(sprintf("... %d more periods in $mood; summary() shows the loadings\n", periods - shown))
  }
}

# One line per unit: its series, readings, periods and each dimension's
# iterations, convergence, variance explained (and band width).
print_units <- function(x) {
  info <- x$info
  units <- x$units
  cat(sprintf("Moods of %s by dyad ratios, one per unit of %s: %d of %d units estimated\n",
              info$data, info$by, sum(units$estimated), nrow(units)))
  cat(sprintf("%s periods; smoothing %s\n", period_span(info),
              if (info$smoothing) "on" else "off"))
  print_bands(x$bands)
  cat("\n")
  done <- units[units$estimated, , drop = FALSE]
  table <- data.frame(unit = done$unit, series = done$series, readings = done$readings,
                      periods = done$periods,
                      from = vapply(done$unit, function(u) x$mood$period[x$mood$unit == u][1L],
                                    character(1)),
                      stringsAsFactors = FALSE)
  dims <- info$dimensions
  for (p in seq_len(dims)) {
    suffix <- if (dims == 1L) "" else as.character(p)
    rows <- x$variance[x$variance$dimension == p, ]
    it <- x$iterations[x$iterations$dimension == p, ]
    table[[paste0("iterations", suffix)]] <- as.vector(table(factor(it$unit, done$unit)))
    table[[paste0("converged", suffix)]] <- x$converged[done$unit, p]
    table[[paste0("explained", suffix)]] <- sprintf("%.1f%%", 100 * rows$explained)
    if (!is.null(x$bands)) {
      widths <- x$bands$dimensions[x$bands$dimensions$dimension == p, ]
      table[[paste0("width", suffix)]] <- round(widths$mean_width, 3L)
    }
  }
  print(table, row.names = FALSE)
  for (u in which(!units$estimated)) {
    cat(sprintf("Left out: %s (%s)\n", units$unit[u], units$reason[u]))
  }
  cat(sprintf("$mood holds every unit's %d periods; summary() shows each unit's log\n",
              nrow(x$mood)))
}

period_span <- function(info) {
  if (info$interval == "years") sprintf("%d-year", as.integer(info$multiple))
  else paste0(toupper(substr(info$interval, 1L, 1L)), substring(info$interval, 2L))
}

# The bands in a line: replicates, how drawn, level, seed, and (one Mood)
# each dimension's mean width and what was left out.
print_bands <- function(bands) {
  if (is.null(bands)) return(invisible())
  cat(sprintf("Bands: %d bootstrap replicates resampling %s, central %g%%, seed %s\n",
              bands$replicates, bands$resample, bands$level,
              format(bands$seed, scientific = FALSE)))
  d <- bands$dimensions
  if (!is.null(d$unit)) return(invisible())
  for (p in seq_len(nrow(d))) {
    cat(sprintf("Band of dimension %d: mean width %.3f; %d replicates used, %d left out\n",
                p, d$mean_width[p], d$used[p], d$left_out[p]))
  }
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
# behind it when the estimation has one; with `by`, one panel per unit, all
# on the same axes.
plot.zlevo_mood <- function(x, dimensions = seq_len(x$info$dimensions),
                            col = c("black", "firebrick"), main = NULL, xlab = "",
                            ylab = "Mood", ...) {
  moods <- mood_columns(x)[dimensions]
  if (is.null(x$units)) {
    if (is.null(main)) {
      main <- sprintf("Mood, %s to %s", x$mood$period[1L], x$mood$period[nrow(x$mood)])
    }
    draw_moods(x$mood, moods, dimensions, col, main, xlab, ylab, ...)
    return(invisible(x))
  }
  units <- unique(x$mood$unit)
  old <- graphics::par(mfrow = grDevices::n2mfrow(length(units)))
  on.exit(graphics::par(old))
  xlim <- range(x$mood$start, na.rm = TRUE)
  ylim <- value_range(x$mood, moods)
  for (u in units) {
    draw_moods(x$mood[x$mood$unit == u, ], moods, dimensions, col,
               if (is.null(main)) u else paste0(main, ": ", u), xlab, ylab,
               xlim = xlim, ylim = ylim, legend = u == units[1L], ...)
  }
  invisible(x)
}

# The columns of the band around Mood column `mood`, or NULL.
band_of <- function(table, mood) {
  band <- c(sub("^mood", "lower", mood), sub("^mood", "upper", mood))
  if (all(band %in% names(table))) table[band] else NULL
}

value_range <- function(table, moods) {
  values <- unlist(c(table[moods], lapply(moods, band_of, table = table)))
  values <- values[is.finite(values)]
  if (length(values)) range(values) else c(0, 1)
}

# One panel: the bands first, shaded, then the Mood lines over them.
draw_moods <- function(table, moods, dimensions, col, main, xlab, ylab, xlim = NULL,
                       ylim = value_range(table, moods), legend = TRUE, ...) {
  start <- table$start
  if (is.null(xlim)) xlim <- range(start, na.rm = TRUE)
  plot(start, rep(NA_real_, length(start)), type = "n", xlim = xlim, ylim = ylim,
       main = main, xlab = xlab, ylab = ylab, ...)
  colours <- col[(seq_along(moods) - 1L) %% length(col) + 1L]
  for (k in seq_along(moods)) {
    band <- band_of(table, moods[k])
    if (is.null(band)) next
    shown <- !is.na(start) & is.finite(band[[1L]]) & is.finite(band[[2L]])
    polygon(c(start[shown], rev(start[shown])), c(band[[1L]][shown], rev(band[[2L]][shown])),
            col = adjustcolor(colours[k], alpha.f = 0.2), border = NA)
  }
  for (k in seq_along(moods)) lines(start, table[[moods[k]]], col = colours[k], lwd = 2)
  if (length(moods) > 1L && legend) {
    graphics::legend("topleft", legend = paste("Dimension", dimensions), col = colours,
                     lwd = 2, bty = "n")
  }
}
