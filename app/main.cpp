/*
 * Prepares the environment before QApplication is built, then runs the start-up on the arguments
 * after the program name.
 */
#include "app/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartUp::PrepareEnvironment(argc, argv);
    QApplication application(argc, argv);
    StartUp startUp(QApplication::arguments().mid(1));
    return startUp.Run();
}
