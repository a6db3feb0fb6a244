\name{mood}
\alias{mood}
\title{Estimate the Mood of survey series by dyad ratios}
\description{
  Estimates one latent time series, the Mood (or two, with
  \code{dimensions = 2}), from the readings of many short, irregular and
  overlapping survey series: each series is compared with itself across
  pairs of periods, the ratios are chained forwards and backwards in time,
  smoothed, weighted by each series' correlation with the result, and
  iterated until the correlations settle. The estimation is the Zlevo64
  program's own library: a data frame gives the numbers the program gives
  for a file of the same readings, bit for bit.
}
\usage{
mood(data, series = "varname", date = "date", value = "index",
     cases = "ncases", interval = "annual", multiple = 1, from = NULL,
     to = NULL, dimensions = 1, smoothing = TRUE, bootstrap = 0,
     resample = "series", level = 95, seed = 1, by = NULL)
}
\arguments{
  \item{data}{a data frame with one reading per row.}
  \item{series}{the column of the series' labels (texts, factors or
    numbers); readings with the same label form one series.}
  \item{date}{the column of the readings' dates: \code{Date},
    \code{POSIXct} (the day it shows in its own time zone) or text, read as
    the program reads the dates of a csv file (\code{"1995-01-18"}, or
    month/day/year such as \code{"1/18/1995"}; a two-digit year up to the
    current year's last two digits lies in this century, a later one in the
    last).}
  \item{value}{the column of the readings' values (numbers), used in single
    precision as the program reads them.}
  \item{cases}{the column of the readings' case counts, which weigh the
    readings within a period (cut toward zero; 0 counts 1000), or
    \code{NULL}: every reading weighs the same (1000 cases, as the program
    weighs a reading without a count).}
  \item{interval}{the periods: \code{"daily"}, \code{"monthly"},
    \code{"quarterly"}, \code{"annual"} or \code{"years"} (spans of
    \code{multiple} years).}
  \item{multiple}{years per period with \code{interval = "years"}, 1 to
    9999; 1 otherwise.}
  \item{from, to}{the first and the last date of the window: a year (from 1
    January of it, or to 31 December) or a date (\code{Date},
    \code{POSIXct} or text as in \code{date}) naming the period it lies in;
    \code{NULL} takes the data's earliest or latest date. The window holds
    whole periods, at most 20,000 of them.}
  \item{dimensions}{1, or 2 for a second Mood estimated from what the first
    leaves unexplained.}
  \item{smoothing}{whether the forward and backward series are smoothed
    exponentially.}
  \item{bootstrap, resample, level}{bands by bootstrap replicates:
    \code{bootstrap} replicates, each resampling \code{"series"} or
    \code{"readings"}, with bands holding the central \code{level} percent
    (50 to 99.9). This version estimates no bands: \code{bootstrap} must be
    0.}
  \item{seed}{the seed of the estimation's random draws (0 to 4294967295;
    0 acts as 1). The program uses 1.}
  \item{by}{a column whose values split the data into units, each estimated
    on its own. Not in this version: \code{by} must be \code{NULL}.}
}
\details{
  Rows with \code{NA} in a role column (\code{series}, \code{date},
  \code{value}, and \code{cases} unless it is \code{NULL}) are skipped,
  with one warning saying how many. Rows that the program's readers would
  refuse are skipped with one warning naming them and the reason: a date
  text that is no date, a year outside 1000 to 9999, a value beyond single
  precision, an empty label. The rows then take the program's order:
  series in the order their labels first appear, each by date.

  The program's calendar has a 29 February in every year divisible by 4,
  1900 and 2100 too; a daily period on such a day has no \code{Date}
  (\code{NA} in \code{start}).

  An estimation runs in one thread and can be interrupted between its
  iterations.
}
\value{
  An object of class \code{"zlevo_mood"}, a list with
  \item{mood}{a data frame, one row per period: \code{period} (its text:
    \code{1990}, \code{1990q2}, \code{1990-03} or \code{1990-03-15}; the
    first year of a span of years), \code{start} (its first day, a
    \code{Date}) and \code{mood} (\code{mood1} and \code{mood2} for two
    dimensions).}
  \item{loadings}{a data frame in the order of the program's log:
    \code{series}, \code{readings} (the periods in which it has a reading),
    \code{loading} (\code{loading1}, \code{loading2}: its correlation with
    each Mood), \code{mean} and \code{sd} of its readings.}
  \item{iterations}{a data frame: \code{dimension}, \code{iteration},
    \code{convergence}, \code{criterion}, \code{reliability},
    \code{alpha_forward} and \code{alpha_backward} (the smoothing
    constants; 1 is none).}
  \item{variance}{a data frame per dimension: \code{eigenvalue} estimate,
    its \code{maximum}, and the share \code{explained}.}
  \item{converged}{whether each dimension converged (one that did not keeps
    the recursion's scale and loadings of 0, with a warning).}
  \item{scale}{the \code{mean} and \code{sd} the Mood is put on.}
  \item{call}{the call.}
  \item{info}{the data's name, interval, multiple, dimensions, smoothing,
    the number of readings in the window, the number of series estimated,
    and the window's first and last day.}
  \item{left_out}{series left out with the reason (a period mean that
    cannot be computed), with a warning.}
  \item{skipped}{the rows skipped as unreadable: \code{row} and
    \code{reason}.}
  \item{log}{the report the program writes to its log file; \code{summary}
    prints it.}
}
\seealso{\code{\link{read_readings}} reads the program's input files;
  \code{\link{print.zlevo_mood}} shows the methods.}
\examples{
m <- mood(poll)
m
head(as.data.frame(m))
m$loadings[1:5, ]

# Quarters from 1995 to 2009, two dimensions, no smoothing.
q <- mood(poll, interval = "quarterly", from = 1995, to = as.Date("2009-12-31"),
          dimensions = 2, smoothing = FALSE)
plot(q)
}
