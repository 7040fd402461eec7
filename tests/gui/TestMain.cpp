/*
 * Runs the GoogleTest suite inside one offscreen QApplication, unless another Qt platform is
 * named, with a single Perl evaluator built first and shared through testPerl.
 */
#include "PromptDlgTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane::test {

PerlEvaluator& testPerl() {
    static PerlEvaluator perl;
    return perl;
}

} // namespace quorvane::test

int main(int argc, char* argv[]) {
    quorvane::test::testPerl();
    // QApplication picks its platform when constructed, so this comes before it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorvane");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
