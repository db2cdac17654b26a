/*
 * Checks header lookup and the Ok rule on a plain response object, with no network involved.
 */
#include "platform/http/HttpResponse.h"

#include <gtest/gtest.h>

namespace platform::http {
namespace {

TEST(HttpResponse, HeaderNamesCompareWithoutRegardToCase) {
  HttpResponse response;
  response.headers = {{"Set-Cookie", "sid=1; Path=/"}, {"set-cookie", "other=2"}, {"X-Empty", ""}};
  EXPECT_EQ(response.Header("SET-COOKIE"), "sid=1; Path=/");  // the first of its name
  EXPECT_EQ(response.Header("set-cookie"), "sid=1; Path=/");
  // A header that is present but empty gives "", while an absent one gives nullopt.
  EXPECT_EQ(response.Header("x-empty"), "");
  // Names have to match in full length: one character more or less is a different header.
  EXPECT_EQ(response.Header("Set-Cookie2"), std::nullopt);
  EXPECT_EQ(response.Header("Set-Cooki"), std::nullopt);
}

TEST(HttpResponse, OkNeedsNeitherFlag) {
  HttpResponse response;
  EXPECT_TRUE(response.Ok());
  response.httpError = true;
  EXPECT_FALSE(response.Ok());
  response.httpError = false;
  response.networkError = true;
  EXPECT_FALSE(response.Ok());
}

}  // namespace
}  // namespace platform::http
