\name{poll}
\alias{poll}
\docType{data}
\title{Example survey readings with a known Mood}
\description{
  Twenty survey series read between 1990 and 2019, made from a known latent
  series: the example data of the Zlevo64 repository
  (\code{examples/poll.txt}, also installed as
  \code{system.file("extdata", "poll.txt", package = "zlevo")}).
}
\usage{poll}
\format{
  A data frame of 1140 readings:
  \describe{
    \item{varname}{the series' label.}
    \item{date}{the day of the reading, a \code{Date}.}
    \item{index}{the reading, a percentage.}
    \item{ncases}{the number of respondents.}
  }
}
\examples{
head(poll)
table(poll$varname)
plot(mood(poll))
}
\keyword{datasets}
