#pragma once
// Small helpers shared by the routines that read company and users tables.

#include "platform/dao/Dao.h"

namespace brv::detalle {

// Closes what is open; a failure to close is of no use to anyone here.
inline void CerrarSinError(dao::Recordset& rs, dao::Database* bd = nullptr)
{
    try {
        if (rs.isOpen())
            rs.Close();
        if (bd && bd->isOpen())
            bd->Close();
    } catch (const std::exception&) {
    }
}

// A column that must hold a value: Null fails as any use of Null as a
// number or text does.
inline QVariant ValorRequerido(const dao::Recordset& rs, const QString& campo)
{
    QVariant v = rs(campo);
    if (v.isNull())
        throw ErrorNumerado(94, QStringLiteral("Uso no válido de Null"));
    return v;
}

} // namespace brv::detalle
