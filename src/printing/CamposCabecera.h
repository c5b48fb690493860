#pragma once
// The texts of the named elements of a document header: the company, the
// till, the customer and the supplier; the document's number, time, page
// and carriage terms, the names of its employee, agent, payment method,
// table and kind of work, and the amounts of records of one amount each.
// A name that no catalogue holds prints the header record's own field of
// that name. Names compare exactly, letter case and blanks included.
//
// Every text is computed when its element is reached; nothing is cached
// between elements or pages. A value that cannot be read gives the empty text.

#include "platform/dao/Dao.h"

#include <QString>

#include <optional>

namespace brv {

// The page being printed, 1 for the first page: the print run keeps it.
inline qint16 PaginaActual = 1;

// The records a header prints from, open while it prints.
struct RegistrosCabecera {
    QString fichero;                       // the format's document kind or table
    bool ticket = false;                   // the format is made for the ticket printer
    qint32 numeroDocumento = 0;
    std::optional<dao::Recordset> empresa;  // on the first row of "Datos Empresa", when there is one
    std::optional<dao::Recordset> cabecera; // on the document's header record, when it was found

    bool cabeceraEncontrada() const { return cabecera.has_value(); }
};

// The table whose record a format of that kind prints from: "Cabecera " and
// the kind for a document kind, the named table itself when the company
// database has it, and nothing for any other name.
std::optional<QString> TablaCabeceraFormato(const QString& fichero);

// Opens the company record and the header record of the document numero of
// a format of that kind (or table); either is left out when it cannot be
// found or read.
RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero);

struct TextoCabecera {
    QString texto;
    // The text is a long-text field of the header record (a page header
    // wraps it).
    bool memo = false;
};

// The text of an element whose "Campo" is nombre.
TextoCabecera TextoCampoCabecera(const RegistrosCabecera& registros, const QString& nombre);

} // namespace brv
