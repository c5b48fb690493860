#pragma once
// The company file a benchmark works on: "01.MDB" with every base table,
// made in the data folder given and opened as the company of the run; and
// the TicketBAI columns and tables on top, for the TicketBAI benchmarks.

#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QString>

#include <stdexcept>

namespace bench {

inline void AbrirEmpresaBanco(const QString& carpetaDatos)
{
    qputenv("BRINVALOTO_DATA", carpetaDatos.toUtf8());
    {
        dao::Database bd = dao::Database::CreateDatabase(QStringLiteral("01.MDB"));
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Close();
    }
    brv::FicheroEmpresa = QStringLiteral("01.MDB");
    brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
}

inline void PasosTbaiBanco()
{
    for (bool (*paso)() : {brv::CamposTbai, brv::CamposTbaiFinal, brv::compruebaHistoricoTbai,
                           brv::comprueba_CamposTbaiDatos, brv::CamposTbaiFinalFactura, brv::crearRegistrosTbai})
        if (!paso())
            throw std::runtime_error("an upgrade step failed");
}

} // namespace bench
