\name{zlevo-package}
\alias{zlevo-package}
\alias{zlevo}
\docType{package}
\title{The Mood of survey series by dyad ratios}
\description{
  \code{\link{mood}} estimates the Mood from a data frame of survey
  readings with the Zlevo64 program's library, compiled into the package
  with the program's floating-point settings, so its numbers are the
  program's bit for bit; \code{\link{read_readings}} reads the program's
  input files (text, csv, Stata). \code{\link{poll}} is the example data.
}
\examples{
m <- mood(poll)
summary(m)
}
