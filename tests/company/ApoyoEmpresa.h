#pragma once
// Shared pieces of the company's tests: a company 01.MDB brought up to date
// with its record, and reads of any company file through a handle of their
// own.

#include "apoyo/EmpresaPrueba.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pruebas {

// Every row of a query on a file, its columns joined with "|" (Null as "-").
QStringList Filas(const QString& fichero, const QString& sql);
// The rows of a table.
int Cuenta(const QString& fichero, const QString& tabla);
// The bytes of a file ("" when it is missing).
QByteArray Bytes(const QString& ruta);
// Whether the data folder holds the file or any of its journal companions.
bool HayFichero(const QString& nombre);

// Another company's file, 02.MDB in the data folder, with its record
// "2 - Segunda" (legal name "Segunda S.L.", year 2023); its full path.
QString CrearEmpresaOrigen();

// Fixture: the company 01.MDB with every upgrade step run, its record
// ("Salon Centro", holder Lucía Pérez Gil) and its tax types; the shared
// connection open on it.
class ConEmpresaActual : public ConEmpresa {
protected:
    void SetUp() override;
};

} // namespace pruebas
