#pragma once
// Legal series and issue numbers of tickets and sales invoices.
//
// A ticket or sales invoice is issued once it carries a series (`SerieE`);
// its number in that series (`NumeroE`) is the highest of that series in
// the same header table plus one. Both are written once, here, and never
// changed. The number is taken and written inside one immediate
// transaction, and a unique index over series and number in each header
// table guards it as well, so two workstations never issue the same legal
// number.
//
// Only "Tickets de Venta" and "Facturas de Venta" carry the fields; any
// other kind is never issued.

#include "platform/dao/Dao.h"

#include <QString>

namespace brv {

inline const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
inline const QString kTablaSeries = QStringLiteral("SeriesFacturacion");

// Whether the kind's headers carry a legal series.
bool ClaseConSerieEmision(const QString& Documento);

// Whether the header `Numero` of the kind carries a series. False for a
// header that does not exist and for a kind without series. A database
// failure is raised: an unreadable header is never taken for an unissued one.
bool serieDocumento(qint32 Numero, const QString& Documento);
bool serieDocumento(dao::Database& bd, qint32 Numero, const QString& Documento);

// The code of the kind's default series; "" when it has none. Errors reach the caller.
QString seriePredeterminada(const QString& Documento);
QString seriePredeterminada(dao::Database& bd, const QString& Documento);

// Issues the header `Numero` in `Serie`, or in the kind's default series
// when `Serie` is empty. False when it was already issued (nothing changes),
// for a kind without series, and on any failure (nothing is written then).
// True otherwise, also when there is no series to use or no such header
// (nothing is written then either).
bool asignarNumeroSerie(qint32 Numero, const QString& Documento, const QString& Serie);
bool asignarNumeroSerie(dao::Database& bd, qint32 Numero, const QString& Documento, const QString& Serie);

// Why a series may not be deleted: it is the default of its kind, or issued
// documents carry it. "" when it may go. Errors reach the caller.
QString MotivoSerieNoEliminable(dao::Database& bd, const QString& serie);

} // namespace brv
