#pragma once
// What every invoicing test needs of a fresh company: the snapshot and
// user-event log tables, the clock on 15-03-2024 10:30, the user "ana"
// and "F24" as the only, default, series of sales invoices.

#include "apoyo/EmpresaPrueba.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Pasos.h"

namespace pruebas {

inline void PrepararFacturacion(EmpresaPrueba& empresa)
{
    brv::crearHistoricoLey();
    brv::compruLogUser();
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    brv::UsuarioActual = QStringLiteral("ana");
    empresa.bd().Execute(QStringLiteral("DELETE FROM [SeriesFacturacion]"));
    empresa.insertar(brv::kTablaSeries, {{QStringLiteral("SerieE"), QStringLiteral("F24")},
                                         {QStringLiteral("Descripcion"), QStringLiteral("Facturas 2024")},
                                         {QStringLiteral("Documento"), brv::kFacturasVenta},
                                         {QStringLiteral("Predeterminada"), true}});
}

inline void OlvidarFacturacion()
{
    brv::UsuarioActual.clear();
    brv::FijarReloj(QDateTime());
}

} // namespace pruebas
