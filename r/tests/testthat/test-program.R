# mood() against the program (its csv and log) and against the library called
# from C++ (every number in full), for each run of fixtures/scenarios.tsv.

# The program's csv as text fields, blanks trimmed.
program_csv <- function(name) {
  lines <- fixture_lines(paste0(name, ".csv"))
  fields <- lapply(strsplit(lines[-1L], ",", fixed = TRUE), trimws)
  table <- as.data.frame(do.call(rbind, fields), stringsAsFactors = FALSE)
  names(table) <- strsplit(lines[1L], ",", fixed = TRUE)[[1L]]
  table
}

# The dates the csv writes for each period: the columns before the Mood.
period_fields <- function(start, interval) {
  year <- as.integer(format(start, "%Y"))
  month <- as.integer(format(start, "%m"))
  day <- as.integer(format(start, "%d"))
  switch(interval,
         d = list(Date = sprintf("%d/%d/%d", year, month, day)),
         m = list(Year = as.character(year), Month = as.character(month)),
         q = list(Year = as.character(year), Quarter = as.character((month - 1L) %/% 3L + 1L)),
         a = list(Year = as.character(year)),
         o = list(FirstYear = as.character(year)))
}

for (i in seq_len(nrow(scenarios()))) {
  s <- scenarios()[i, ]
  test_that(paste("mood() gives the program's numbers and log:", s$name), {
    m <- scenario_mood(s)

    expect_identical(exact_lines(m), fixture_lines(paste0(s$name, ".exact")))

    csv <- program_csv(s$name)
    expect_identical(nrow(m$mood), nrow(csv))
    for (column in names(period_fields(m$mood$start, s$interval))) {
      expect_identical(period_fields(m$mood$start, s$interval)[[column]], csv[[column]])
    }
    moods <- grep("^mood", names(m$mood), value = TRUE)
    csv_moods <- grep("^Mood", names(csv), value = TRUE)
    expect_identical(length(moods), as.integer(s$dimensions))
    for (k in seq_along(moods)) {
      expect_identical(sprintf("%.5g", m$mood[[moods[k]]]), csv[[csv_moods[k]]])
    }

    # The log names the input file; mood() names the data frame, "data" when
    # it came as a value.
    log <- capture.output(summary(m))
    program_log <- fixture_lines(paste0(s$name, ".log"))
    expect_identical(log[-1L], program_log[-1L])
    expect_identical(log[1L], "Estimation Report for File: data")
  })
}
