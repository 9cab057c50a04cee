/*
 * Checks that an exception returns its two-line message unchanged.
 */
#include "base/exception.h"

#include <gtest/gtest.h>

TEST(Exception, KeepsItsMessage) {
    pemrok::system::Exception e("画像の読み込み失敗\ndata/graphic/bg.png");
    EXPECT_EQ(e.Message(), "画像の読み込み失敗\ndata/graphic/bg.png");
}
