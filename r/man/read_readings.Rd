\name{read_readings}
\alias{read_readings}
\title{Read the program's input file into a data frame}
\description{
  Reads a whitespace text file, a csv file (a name ending in \code{.csv}) or
  a Stata file (\code{.dta}) through the Zlevo64 library's readers, exactly
  as the program reads it, into a data frame of readings that
  \code{\link{mood}} takes as it is.
}
\usage{read_readings(path)}
\arguments{
  \item{path}{the file's name.}
}
\details{
  A text file holds records of four tokens (label, month/day/year date,
  value, whole case count), with an optional header line. A csv or Stata
  file gives its columns roles by their names, in any letter case:
  \code{variable} or \code{varname} the label, \code{date} the date,
  \code{value}, \code{index}, \code{dlpct} or \code{pctleft} the value,
  \code{n} or \code{ncases} the case count.

  Records that cannot be read (a date that is no date, a value that is no
  number or lies beyond single precision, a missing cell) are skipped with
  one warning naming the first of them; attribute \code{"skipped"} lists
  them all. A date the program takes that is no day of the calendar (the
  text reader takes \code{2/30/2001}) becomes \code{NA}, with a warning.
}
\value{
  A data frame, one row per reading, in the program's order (series in the
  order their labels first appear, each by date): \code{varname},
  \code{date} (a \code{Date}), \code{index} (the value in single precision,
  as the program holds it) and \code{ncases} (1000 for a reading without a
  count or with a count of 0). Attribute \code{"skipped"}: a data frame of
  the records left out, \code{record} (its number in the file) and
  \code{reason}.
}
\seealso{\code{\link{mood}}}
\examples{
path <- system.file("extdata", "poll.txt", package = "zlevo")
readings <- read_readings(path)
head(readings)
mood(readings)
}
