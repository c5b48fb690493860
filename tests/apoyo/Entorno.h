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

} // namespace pruebas
