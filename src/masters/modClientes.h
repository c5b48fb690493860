#pragma once
// The customer record without its window: how the tax regime, carriage,
// rate, copies and advertising flag are shown and stored, the dated line of
// body measurements added to the notes, the customers that share a legal
// name (the point of sale's shortcut) and the documents that carry a
// customer's code (so deleting the customer can say how many stay behind).

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace brv {

inline const QString kTablaClientes = QStringLiteral("Clientes");

// The tax regime: the list entries "Exento", "Solo I.V.A.", "I.V.A. + R.E."
// stand for "E", "I" and "R".
const QStringList& EntradasImpuestos();
QString CodigoImpuestos(int entrada);          // "" for no entry
int EntradaImpuestos(const QVariant& codigo);  // -1 for another value
// Carriage: "Debidos" for "D", "Pagados" for anything else.
const QStringList& EntradasPortes();
QString CodigoPortes(int entrada);
int EntradaPortes(const QVariant& codigo);

// A rate or a count of copies: an empty box, 0 or text that is not a
// number is stored as 1.
int ValorAlMenosUno(const QString& texto);
// A row stored before the advertising column existed reads as not accepted.
bool LeerPublicidad(const QVariant& valor);

// The line "REGISTRAR" adds to the notes: a line break, the date and the
// three measurements as typed.
QString LineaMedidas(const QDate& fecha, const QString& peso, const QString& fat, const QString& volumen);

// A customer found by legal name.
struct ClienteNombrado {
    qint32 codigo = 0;
    QString razonSocial;
    QString nif;
    QString poblacion;
};
// Every customer whose legal name equals `nombre` (as the name index
// compares), lowest code first.
std::vector<ClienteNombrado> ClientesConRazonSocial(dao::Database& bd, const QString& nombre);

// The documents of the open company that carry the customer's code, by
// kind (the kinds with none left out), in the order of the documents tab.
std::vector<std::pair<QString, qint64>> DocumentosDelCliente(dao::Database& bd, qint32 cliente);
// The warning under the delete question ("" when no document carries it).
QString AvisoDocumentosCliente(const std::vector<std::pair<QString, qint64>>& documentos);

} // namespace brv
