/*
 * Runs every test inside one Qt application with an offscreen platform, the C locale and a
 * throwaway user home. The run fails when any test fails or when the user's own configuration
 * changed, and each such change is reported.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#if __has_include(<QGuiApplication>)
#include <QGuiApplication>
#endif
#if __has_include(<QApplication>)
#include <QApplication>
#endif

#include "UserHome.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[])
{
    UserHome home;
    // Set before the application object exists, since Qt reads the platform variable when it is
    // constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C", 1);
    // Hashes made here and by the programs the tests start need not take a production login's time.
    setenv("QUELVAR_PASSWORD_HASH_ITERATIONS", "1000", 1);
    QUELVAR_TEST_APPLICATION application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    home.GiveEachTestFreshSettings();
    const int failed = RUN_ALL_TESTS();
    const QStringList changes = home.ChangesToUserConfig();
    for (const QString& change : changes)
        std::cerr << "A test reached the user's own settings: " << qPrintable(change) << '\n';
    // Exit code 1 covers both failed tests and changes to the user's configuration.
    return failed || !changes.isEmpty() ? 1 : 0;
}
