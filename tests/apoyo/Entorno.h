#pragma once
// Test environment: a temporary data folder ($BRINVALOTO_DATA) and settings
// file for the whole binary, and the scripted dialogs installed.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace pruebas {

class Entorno : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<QTemporaryDir> carpeta_;
};

// A fresh empty folder for one test, removed when the object goes away.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    QString ruta(const QString& nombre = QString()) const;

private:
    QTemporaryDir dir_;
};

// While it lives, the settings point into a folder that cannot be written:
// its place is taken by a file, which no user, not even an administrator,
// can write into (a folder without write permission would not stop one).
// The settings folder in use before comes back when it goes away.
class ConfiguracionNoEscribible {
public:
    ConfiguracionNoEscribible();
    ~ConfiguracionNoEscribible();
    ConfiguracionNoEscribible(const ConfiguracionNoEscribible&) = delete;
    ConfiguracionNoEscribible& operator=(const ConfiguracionNoEscribible&) = delete;
    // The file that stands where the folder should be.
    QString estorbo() const { return dir_.filePath(QStringLiteral("estorbo")); }

private:
    QString anterior_;
    QTemporaryDir dir_;
};

} // namespace pruebas
