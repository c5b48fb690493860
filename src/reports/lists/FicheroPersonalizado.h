#pragma once
// The custom list file: a list definition kept in an INI file (sections
// "Fichero", "Campos", "Seleccion" and "Opciones"), saved by the list
// window's "guardar" and read when the window opens on it.
//
// Every name the file gives goes into a query, so it is checked against what
// the window itself offers: the table must be one the list window lists,
// the kind the kind of that table, each key of "Campos" an entry of the
// table's catalogue, each selection field a field its row offers and the
// order a field of the table. A file that names anything else is refused
// whole, with the name it gave, and nothing of it is applied.

#include "reports/lists/DefinicionListado.h"

#include <stdexcept>

namespace brv {

// A custom list file that cannot be applied, and why (in Spanish).
class FicheroListadoRechazado : public std::runtime_error {
public:
    explicit FicheroListadoRechazado(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje)
    {
    }
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

struct TablasFicheroListado {
    QString tabla;
    QString tabla2;
};

// The table names of the file ("Tabla" and "Tabla2" of "Fichero"). Throws
// FicheroListadoRechazado when the file does not exist or cannot be read,
// names no table, a table the window does not list, or a kind that is not
// that table's.
TablasFicheroListado lee_fichero_personalizado(const QString& fichero);

// Applies the rest of the file to a definition filled for its table: the
// entries whose key reads "SI", each row that names a field (ticked, with
// its field, its bounds as stored and the length its field's type gives),
// the order and the options that read "SI". Throws FicheroListadoRechazado,
// before anything is changed, when a name is not one the definition offers.
void aplica_fichero_personalizado(const QString& fichero, DefinicionListado& d);

// Writes the definition as the file, replacing any file of that name whole.
// Errors of the write are thrown.
void guarda_fichero_personalizado(const QString& fichero, const DefinicionListado& d);

// "Listado de " + the list name + the extension (".ini", ".txt", ".htm").
QString NombrePropuestoListado(const DefinicionListado& d, const QString& extension);

// Makes the program folder the process's current folder again.
void VolverACarpetaPrograma();

} // namespace brv
