#pragma once
// A company database file as older versions left it, built table by table
// for the upgrade tests, and small readers of what the upgrade made of it.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "platform/dao/Dao.h"

#include <QMap>

namespace pruebas {

class BaseEmpresa : public ConDialogos {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the table with these columns and no index unless given.
    void crear(const dao::TableDef& tabla);
    // The tables an older company database has before any upgrade step.
    void crearEmpresaAntigua();
    void ejecutar(const QString& sql);

    QStringList registrados();                   // names in "actualizaciones", sorted
    dao::TableDef tabla(const QString& nombre);
    bool hayTabla(const QString& nombre);
    const dao::Field campo(const QString& tabla, const QString& columna); // fails the test when missing
    bool hayCampo(const QString& tabla, const QString& columna);
    QVariantList columna(const QString& tabla, const QString& columna, const QString& orden);
    // Everything that can be compared: every table's columns and rows.
    QString foto();

    CarpetaTemporal carpeta_;
    QString fichero_;
    dao::Database bd_;
};

} // namespace pruebas
