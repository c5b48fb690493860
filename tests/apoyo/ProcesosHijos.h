#pragma once
// Runs one disabled test of the running test binary in several processes at
// the same time (two workstations on one data folder), each with its own
// extra environment variables, and waits for all of them. A process that
// fails, crashes (on its way out too) or does not end fails the calling test
// with its output. And one run in a process killed at a point of its own.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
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

// Starts one disabled test of the running binary in a process of its own,
// with its extra environment variables, waits until it writes the file
// `marca` (it has reached the point the caller is after and waits there),
// runs `mientras` while it waits, and kills it there, as a power cut or the
// task manager would end it. A
// process that ends by itself, or does not get there within a minute,
// fails the calling test with its output.
inline void MatarAlLlegar(const QString& prueba, const VariablesEntorno& variables, const QString& marca,
                          const std::function<void()>& mientras = {})
{
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const auto& [nombre, valor] : variables)
        entorno.insert(nombre, valor);
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + prueba});
    ASSERT_TRUE(p.waitForStarted());
    for (int i = 0; i < 3000 && !QFile::exists(marca) && p.state() == QProcess::Running; ++i)
        QThread::msleep(20);
    const bool llego = QFile::exists(marca);
    if (llego && mientras)
        mientras();
    p.kill();
    p.waitForFinished(30000);
    ASSERT_TRUE(llego) << p.readAll().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
}

} // namespace pruebas
