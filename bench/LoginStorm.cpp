// Load driver: a storm of wrong-password LOGIN frames against the real station as server while
// one of its KDM600 receiver ports gets a telegram every 50 ms. Prints the ACK delays, the
// password checks the server made per second, and when the right password got in.
//
//   bench_LoginStorm [--program PATH] [--frames N] [--addresses N] [--iterations N] [--keep]
#include "LoginStorm.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption = StationLoad::ProgramOption();
    const QCommandLineOption framesOption("frames", "Wrong-password LOGIN frames.", "count", "30");
    const QCommandLineOption addressesOption("addresses", "Loopback addresses the storm comes from.", "count", "1");
    const QCommandLineOption iterationsOption("iterations", "Iterations of the stored password hash.", "count", "100000");
    const QCommandLineOption keepOption("keep", "Keep the station's data folder.");
    parser.addOptions({programOption, framesOption, addressesOption, iterationsOption, keepOption});
    parser.process(application);

    LoginStorm::Options options;
    options.program = parser.value(programOption);
    options.frames = std::clamp(parser.value(framesOption).toInt(), 1, 100000);
    options.addresses = std::clamp(parser.value(addressesOption).toInt(), 1, 200);
    options.hashIterations = std::clamp(parser.value(iterationsOption).toInt(), 1, 10000000);
    options.keepFolder = parser.isSet(keepOption);
    const LoginStorm::Result result = LoginStorm::Run(options);
    std::printf("%s", qPrintable(LoginStorm::Report(result)));
    return result.failure.isEmpty() ? 0 : 1;
}
