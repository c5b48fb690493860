#pragma once
// The company of a benchmark that saves documents: a company file in a
// temporary data folder with the base schema, filled in one transaction,
// then open as the shared connection with the snapshot tables.

#include "core/ModGlobales.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QTemporaryDir>

#include <functional>

namespace bench {

struct EmpresaBench {
    QTemporaryDir carpeta;
    QString fichero;
    explicit EmpresaBench(const std::function<void(dao::Database&)>& llenar)
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] { llenar(bd); });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::crearHistoricoLey();
    }
};

} // namespace bench
