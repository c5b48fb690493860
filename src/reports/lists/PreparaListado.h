#pragma once
// The list window's set-up: its inputs turned into a ready definition. The
// table's own fields (less "Portes" and "Gastos" outside customers and
// suppliers), its calculated fields and the document entries of its kind
// make the catalogue; the rows and the order show the first field; a custom
// list file is read first and applied once the catalogue is there; last, the
// predefined list of the model is applied. Nothing is listed.

#include "reports/lists/DefinicionListado.h"
#include "reports/lists/ListadosPredefinidos.h"

namespace dao {
class Database;
}

namespace brv {

// What the caller gives the window.
struct EntradasListado {
    QString tabla;
    QString tabla2;
    int modelo = 0;
    QString ficheropersonalizado;
};

// What the set-up reads of the program when the window loads.
struct EntornoListado {
    TasasListado tasas;
    bool cabeceraEmpresa = false; // Opciones\CabeceraEmpresa is "Si"
    EntornoPredefinido predefinido;
    // The open company's: its rates, its settings, today, its card-sales customer.
    static EntornoListado Empresa();
};

// Errors reach the caller: a table the database does not hold (3265), a
// custom list file refused (FicheroListadoRechazado).
DefinicionListado prepara_listado(dao::Database& bd, const EntradasListado& entradas, const EntornoListado& entorno);

} // namespace brv
