#pragma once
// Dated free-text notes attached to one record of a master table
// (customers, suppliers, articles, employees, agents), in table
// "Anotaciones" of the company database, keyed by the master table's name,
// the record's code and the note's row.

#include "platform/dao/Dao.h"

#include <QString>

#include <optional>
#include <vector>

namespace brv {

// The key field and the name field of a master table that takes notes.
struct CamposAnotados {
    QString clave;
    QString nombre;
};
// Nothing for a table that takes no notes.
std::optional<CamposAnotados> CamposDeFichero(const QString& fichero);

struct Anotacion {
    QString Fecha;
    QString Descripcion;
};

// The record's notes in row order.
std::vector<Anotacion> LeerAnotaciones(dao::Database& bd, const QString& fichero, const QString& codigo);

// Rewrites the record's notes from the rows on screen, numbered from 1 in
// screen order, empty rows included, in one transaction. A note with a
// control character is refused (DatoNoValido, naming its row). Throws, with
// the stored notes unchanged, when the write fails.
void GuardarAnotaciones(dao::Database& bd, const QString& fichero, const QString& codigo,
                        const std::vector<Anotacion>& filas);

// The record's name field read by its key on the open company's shared
// connection; with `conCodigo` the code, " - " and the name. A key without a
// record gives the not-found mark " ¡¡ NO EXISTE !! " in place of the name.
QString NombreRegistroAnotado(const QString& fichero, const QString& codigo, bool conCodigo);

} // namespace brv
