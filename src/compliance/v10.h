#pragma once
// Legal series and issue numbers of tickets, sales invoices and rectifying
// sales invoices.
//
// A ticket or an invoice of either kind is issued once it carries a series
// (`SerieE`); its number in that series (`NumeroE`) is the highest of that
// series plus one, counted over the three header tables: a series keeps one
// correlative numbering whatever kind it numbers, so a series moved from
// tickets to invoices never issues a number again. Both are written once,
// here, and never changed. The number is taken and written inside one
// immediate transaction, and a unique index over series and number in each
// header table guards it as well, so two workstations never issue the same
// legal number.
//
// Only "Tickets de Venta", "Facturas de Venta" and "Facturas Rectificativas
// de Venta" carry the fields; any other kind is never issued. Once a kind
// has issued documents it always issues: it may not be left without a
// default series, and a document of it finished with no series to take is
// refused.

#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace brv {

inline const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
inline const QString kTablaSeries = QStringLiteral("SeriesFacturacion");

// The kinds a series numbers, in the order the series window offers them.
const QStringList& ClasesConSerieEmision();
// Whether the kind's headers carry a legal series.
bool ClaseConSerieEmision(const QString& Documento);
// Whether any header of the kind carries a series. Errors reach the caller.
bool ClaseConDocumentosEmitidos(dao::Database& bd, const QString& Documento);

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
// for a kind without series, when there is no series to use but the kind
// has issued documents before (its numbering may not stop), and on any
// failure (nothing is written then). True otherwise, also when a kind that
// never issued has no default series or there is no such header (nothing
// is written then either).
bool asignarNumeroSerie(qint32 Numero, const QString& Documento, const QString& Serie);
bool asignarNumeroSerie(dao::Database& bd, qint32 Numero, const QString& Documento, const QString& Serie);

// The legal name a document was issued under: its series, its number in
// it and its date.
struct EmisionDocumento {
    bool existe = false;  // the header exists
    QString serie;        // "" while it is not issued
    qint32 numero = 0;
    QDateTime fecha;
    bool emitido() const { return !serie.isEmpty(); }
};
// The legal name of header `Numero` of the kind. A failed read is thrown.
EmisionDocumento LeerEmisionDocumento(dao::Database& bd, qint32 Numero, const QString& Documento);

// The sales invoice a rectifying invoice names (its number, 0 for none):
// only an invoice that exists and is issued can be rectified. `motivo`
// says why this one cannot ("" when it can). A failed read is thrown.
struct FacturaRectificada {
    EmisionDocumento emision;
    QString motivo;
    bool valida() const { return motivo.isEmpty(); }
};
FacturaRectificada LeerFacturaRectificada(dao::Database& bd, qint32 factura);

// The reasons a rectifying invoice gives, as the tax offices code them:
// "R1" to "R4".
const QStringList& MotivosRectificacion();

// Why a document of the kind cannot be issued for want of a default series.
QString TextoSinSeriePredeterminada(const QString& Documento);

// Why the stored series may not be saved as numbering `Documento` with the
// default flag `predeterminada`: a series that issued documents keeps its
// kind, and the default of a kind that issued documents stays a default
// (another series is made the default instead). "" when it may. Errors
// reach the caller.
QString MotivoCambioSerie(dao::Database& bd, const QString& serie, const QString& Documento, bool predeterminada);

// Why a series may not be deleted: it is the default of its kind, or issued
// documents carry it. "" when it may go. Errors reach the caller.
QString MotivoSerieNoEliminable(dao::Database& bd, const QString& serie);

} // namespace brv
