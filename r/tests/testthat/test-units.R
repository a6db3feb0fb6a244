# mood(by = ): one Mood per unit, each as mood() gives it on that unit's rows
# alone, units in the program's order, and the units with nothing to
# estimate.

# The example split in two regions that differ in coverage: North's series
# stop in 2010.
regions <- function() {
  data <- poll
  north <- data$varname %in% unique(data$varname)[1:10]
  data$region <- ifelse(north, "North", "South")
  data[!(north & data$date >= as.Date("2011-01-01")), ]
}

# A unit's rows of a by-unit table, as a table of its own.
unit_rows <- function(table, unit) {
  rows <- table[table$unit == unit, -1L, drop = FALSE]
  rownames(rows) <- NULL
  rows
}

test_that("each unit's results are mood() on its rows alone, with bands too", {
  data <- regions()
  for (bootstrap in c(0, 30)) {
    both <- mood(data, by = "region", bootstrap = bootstrap, seed = 11, from = 1992)
    expect_identical(both$units$unit, c("North", "South"))
    for (unit in c("North", "South")) {
      alone <- mood(data[data$region == unit, ], bootstrap = bootstrap, seed = 11, from = 1992)
      label <- paste(unit, bootstrap)
      expect_identical(unit_rows(both$mood, unit), alone$mood, label = label)
      expect_identical(unit_rows(both$loadings, unit), alone$loadings, label = label)
      expect_identical(unit_rows(both$iterations, unit), alone$iterations, label = label)
      expect_identical(unit_rows(both$variance, unit), alone$variance, label = label)
      expect_identical(unname(both$converged[unit, ]), alone$converged, label = label)
      expect_identical(both$scale[unit, ], alone$scale, label = label)
      if (bootstrap > 0) {
        expect_identical(unit_rows(both$bands$dimensions, unit), alone$bands$dimensions)
      }
    }
    # Each unit has its own window: North's ends in 2010.
    expect_identical(max(both$mood$period[both$mood$unit == "North"]), "2010")
  }
})

test_that("units come in the program's order: by number when every name is one, else by bytes", {
  cases <- list(
    list(column = c("b", "a", "B", "a"), units = c("B", "a", "b")),
    list(column = c(10, 9, 100, 9), units = c("9", "10", "100")),
    list(column = c("10", "9", "1e2", "-.5"), units = c("-.5", "9", "10", "1e2")),
    list(column = c("10", "9", "x"), units = c("10", "9", "x")),
    list(column = c("\u00e9t\u00e9", "zone", "Zone"), units = c("Zone", "zone", "\u00e9t\u00e9")),
    list(column = factor(c("low", "high"), levels = c("none", "low", "high")),
         units = c("low", "high")),
    list(column = c(TRUE, FALSE), units = c("FALSE", "TRUE")))
  for (case in cases) {
    expect_identical(zlevo:::unit_order(case$column)$units, case$units,
                     label = paste(deparse(case$column), collapse = ""))
  }
  # And through mood(): numbered regions, 10 after 9.
  data <- regions()
  data$region <- ifelse(data$region == "North", 10, 9)
  expect_identical(mood(data, by = "region")$units$unit, c("9", "10"))
})

test_that("a unit with nothing to estimate is named with the reason and left out", {
  data <- regions()
  flat <- data.frame(varname = "flat", date = as.Date(c("2001-03-01", "2002-03-01")),
                     index = 50, ncases = 100, region = "Flat")
  data <- rbind(data, flat)
  data$region[5] <- NA
  got <- with_warnings(mood(data, by = "region"))
  expect_identical(got$warnings, c(
    "1 row with NA in a role column (varname, date, index, ncases, region) is skipped",
    paste("unit \"Flat\" is left out: its data holds no series with readings in two or",
          "more periods that differ inside the window")))
  expect_identical(got$value$units$unit, c("Flat", "North", "South"))
  expect_identical(got$value$units$estimated, c(FALSE, TRUE, TRUE))
  expect_identical(unique(got$value$mood$unit), c("North", "South"))

  # A typed window holds for every unit; the other end is the unit's own.
  got <- with_warnings(mood(regions(), by = "region", from = 2012))
  expect_identical(got$warnings, paste("unit \"North\" is left out: `from`/`to` make no window:",
                                       "The first date lies after the last date."))

  expect_error(suppressWarnings(mood(flat, by = "region")),
               "^`by` names column \"region\", none of whose 1 unit has anything to estimate",
               class = "zlevo_argument_error")
})

test_that("a reading that cannot be redrawn stops the call, naming its unit and series", {
  data <- regions()
  row <- which(data$region == "South")[3]
  data$index[row] <- -4
  error <- tryCatch(mood(data, by = "region", bootstrap = 5, resample = "readings"),
                    error = identity)
  expect_s3_class(error, "zlevo_argument_error")
  expect_match(conditionMessage(error), paste0(
    "^`resample` for unit \"South\": Series ", data$varname[row], " reads -4 on "))
})
