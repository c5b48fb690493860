#pragma once
// Document snapshots: every save and deletion of a sales document or sales
// invoice leaves a copy of its header and lines in Historico_Cabecera and
// Historico_Lineas, with the user, the action, the moment and the total.
// The history only grows: nothing updates or deletes a snapshot.
//
// The tables themselves are created by the upgrade step crearHistoricoLey
// (schema/Pasos.h).

#include <QString>

namespace dao {
class Database;
}

namespace brv {

struct AjustesImportes;
struct TotalesDocumento;

// What happened to the document.
enum class AccionHistorico { Creada, Modificacion, Eliminada };

// "Creada", "Modificacion" or "Eliminada", as the history stores it.
QString TextoAccionHistorico(AccionHistorico accion);

// Whether the snapshot of a document of this kind copies its SuDocumento
// (kinds whose name holds neither "Venta" nor is "Facturas ProForma").
bool ClaseConSuDocumento(const QString& clase);

// Takes one snapshot of the stored document `numero` of kind `clase` (a
// ClaseDocumento name) through `bd`. The header row and its lines are
// written in one transaction: inside the caller's transaction (a save) they
// commit or roll back with it; outside one (a deletion, before anything is
// deleted) they are stored together or not at all. Any failure is thrown to
// the caller, so a save whose snapshot fails can roll back as a whole.
// Gives the ID of the new Historico_Cabecera row, or 0 when no document has
// that number (nothing is written then).
qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion);
// The same with the company's amount settings already resolved by the caller
// (a save that holds them), so the snapshot reads no setting.
qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion,
                           const AjustesImportes& ajustes);
// The same with the totals of the stored document already worked out by the
// caller (a writer that squared its receipts on them), so the snapshot's
// total is the same figure and the document is not read and totalled again.
qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion,
                           const AjustesImportes& ajustes, const TotalesDocumento& totales);

// The same on the open company's file (FicheroEmpresa). Every handle on the
// file shares one connection, so a transaction open on the shared connection
// spans the snapshot.
qint32 guardarHistoricoLey(qint32 numero, const QString& clase, AccionHistorico accion);

} // namespace brv
