#pragma once
// What the list tests share: a company in euros with two decimals and the
// rates 0, 4, 10, 21 (VAT) and 0, 0,5, 1,4, 5,2 (surcharge), documents with
// their lines, a definition prepared for a table and chosen entries, a list
// built from it, and the files the window writes read back by Python.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "reports/lists/ConstruirListado.h"
#include "reports/lists/PreparaListado.h"

#include <QJsonDocument>

#include <vector>

namespace pruebas {

struct LineaPrueba {
    const char* articulo;
    double cantidad;
    double precio;
    double iva;
    double coste = 0;
    double re = 0;
};

class ConListados : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of the kind with its header values and lines.
    void documento(const QString& clase, int numero, const QVariantMap& cabecera, const std::vector<LineaPrueba>& lineas);
    // The definition the window's set-up makes for these inputs.
    brv::DefinicionListado preparar(const QString& tabla, const QString& tabla2 = QString(), int modelo = 0,
                                    const QString& fichero = QString());
    // Only these entries chosen.
    static void elegir(brv::DefinicionListado& d, const QStringList& nombres);
    // The list built from the definition (the query must be one).
    brv::ResultadoListado construir(const brv::DefinicionListado& d);
    // The texts of a column, from the first row to the last.
    static QStringList columna(const brv::ResultadoListado& r, const QString& titulo);
    static QStringList titulos(const brv::ResultadoListado& r);

    brv::EntornoListado entorno;
};

// What leer_listado.py prints for a file: "ini" or "xlsx".
QJsonDocument LeerConPython(const QString& orden, const QString& ruta);

} // namespace pruebas
