#include <gtest/gtest.h>

#include <QCoreApplication>
#if __has_include(<QGuiApplication>)
#include <QGuiApplication>
#endif
#if __has_include(<QApplication>)
#include <QApplication>
#endif

#include <cstdlib>

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C", 1);
    // Hashes made here and by the programs the tests start need not take a production login's time.
    setenv("QUELVAR_PASSWORD_HASH_ITERATIONS", "1000", 1);
    QUELVAR_TEST_APPLICATION application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
