#pragma once
// The company of a benchmark that saves documents: a company file in a
// temporary data folder with the base schema, filled in one transaction,
// then open as the shared connection with the snapshot tables.

#include "core/ModGlobales.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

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
        abrir();
        brv::crearHistoricoLey();
    }
    // Makes it the open company (its data folder and the shared connection).
    void abrir()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
};

// The companies of a benchmark run at several sizes: one per size, filled by
// `llenar` with that many documents on first use, and the open company
// from the moment it is asked for.
class EmpresasPorTamano {
public:
    explicit EmpresasPorTamano(std::function<void(dao::Database&, int)> llenar) : llenar_(std::move(llenar)) {}
    EmpresaBench& operator()(int tamano)
    {
        std::unique_ptr<EmpresaBench>& e = empresas_[tamano];
        if (e)
            e->abrir();
        else
            e = std::make_unique<EmpresaBench>([&](dao::Database& bd) { llenar_(bd, tamano); });
        return *e;
    }

private:
    std::function<void(dao::Database&, int)> llenar_;
    std::map<int, std::unique_ptr<EmpresaBench>> empresas_;
};

} // namespace bench
