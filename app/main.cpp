#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream(stdout) << "Quelvar: the core libraries are built; the station's start-up is not "
                           "built yet.\n";
    return 0;
}
