/*
 * Checks that QtKuliFilePrompt::QtFilter turns a pipe-separated dialog filter into Qt name
 * filters.
 */
#include "ui/QtKuliFilePrompt.h"

#include <gtest/gtest.h>

TEST(QtKuliFilePrompt, TurnsTheDialogFilterIntoQtNameFilters) {
    EXPECT_EQ(QtKuliFilePrompt::QtFilter("Text Files (*.kuliMfan)|*.kuliMfan|"), "Text Files (*.kuliMfan)");
    // Only each pair's description is kept; two pairs are joined with ";;", and the trailing "|"
    // adds nothing.
    EXPECT_EQ(QtKuliFilePrompt::QtFilter("A (*.a)|*.a|B (*.b)|*.b|"), "A (*.a);;B (*.b)");
}
