// Entry point of every test binary: a headless application, the data folder
// and the settings in a temporary folder, and the scripted dialogs.

#include "apoyo/Entorno.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new pruebas::Entorno);
    return RUN_ALL_TESTS();
}
