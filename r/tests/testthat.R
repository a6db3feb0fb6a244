library(testthat)
library(zlevo)

test_check("zlevo")
