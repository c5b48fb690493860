#pragma once
// Data from another company's database file (the source) into the open
// company's (the destination): the master tables one at a time, matched by
// key (ImportacionClaves), and the carry-over of the source's unbilled
// delivery notes and pending receipts and payments.
//
// The source is opened read-only on a connection of its own and is never
// the destination itself. Each run is one transaction on the destination:
// any failure rolls the whole back and is thrown naming the table and the
// row, so the destination is as it was; nothing is reported done before
// the commit.

#include "company/ImportacionClaves.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

// The tables the import offers, in the list's order; each name is the
// table's in both files.
const QStringList& TablasImportacion();

// What the import window shows of the source company.
struct EmpresaOrigen {
    QString codigo, nombre, razonSocial, anio; // as text; a missing or empty column is empty
};
// The first row of the source's "Datos Empresa". Throws when the file
// cannot be opened or has no such table.
EmpresaOrigen LeerEmpresaOrigen(const QString& fichero);

// Whether the file is the destination's own (the same file under any name).
bool EsLaMismaEmpresa(const QString& fichero, const dao::Database& destino);

struct OpcionesImportacion {
    QString tabla;                        // one of TablasImportacion()
    Sobreescritura modo = Sobreescritura::Si;
    bool soloPrecios = false;             // articles: the "PVP" columns, "Descripcion" and "Referencia" alone
    std::function<bool(const QString&)> preguntar; // "Preguntar": overwrite the record of this key?
    std::function<void()> empezar;        // the first row is about to be written
    std::function<void(int)> progreso;    // percent of the source rows, 0 to 100
};

// Imports the table; gives how many of its records were written (composite
// lines and format elements are not counted). Every question of
// "Preguntar" is asked before the first write.
//
// Articles bring their composite lines, print formats their elements, each
// written over the destination's line or element of the same key or added,
// copied by name; with "Añadir" every source format is added under a new
// code, the destination's highest code (0 for none) plus its place in the
// run, with its elements. The discount grid, which has no key, is copied
// onto the destination's first row (made when it has none).
long ImportarDatosEmpresa(const QString& origen, dao::Database& destino, const OpcionesImportacion& opciones);

// The carry-over's sections, in order: the source query, the table both
// files share, and the lines table of a delivery note.
struct SeccionTraspaso {
    QString consulta;
    QString tabla;
    QString lineas; // "" for receipts and payments
};
const std::vector<SeccionTraspaso>& SeccionesTraspaso();

// Appends the source's unbilled delivery notes with their lines and its
// pending receipts and payments to the destination, whole and by column
// name, numbers and all; nothing of the destination is changed. A carried
// number the destination already holds refuses the whole run, listing
// every such number by table. Gives how many rows were appended (lines
// included).
long TraspasarPendientes(const QString& origen, dao::Database& destino, const std::function<void(int)>& progreso = {});

} // namespace brv
