#pragma once
// Runs one disabled test of the running test binary in several processes at
// the same time (two workstations on one data folder), each with its own
// extra environment variables, and waits for all of them. A process that
// fails, crashes (on its way out too) or does not end fails the calling test
// with its output.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace pruebas {

using VariablesEntorno = std::map<QString, QString>;

inline void EjecutarEnProcesos(const QString& prueba, const std::vector<VariablesEntorno>& entornos)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const VariablesEntorno& variables : entornos) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const auto& [nombre, valor] : variables)
            entorno.insert(nombre, valor);
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + prueba});
        procesos.push_back(std::move(p));
    }
    for (auto& p : procesos) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
}

} // namespace pruebas
