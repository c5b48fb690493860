#pragma once
// A company with the snapshot and log tables, a fixed clock (15-03-2024
// 10:30), euros as the main currency and "ANA" as the current user; and a
// sales document written straight into its tables.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"

#include <QVariantMap>

#include <vector>

namespace pruebas {

class ConRegistros : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the header (Numero added) and the lines (Numero and Linea added,
    // numbered from 1 unless a line names its own Linea) of a document.
    void documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                   const std::vector<QVariantMap>& lineas);
    // Counts the rows of a table.
    int filas(const QString& tabla);

private:
    int monedaAnterior_ = 0;
};

// A line: quantity, price, discount, VAT and surcharge.
QVariantMap linea(double cantidad, double precio, double descuento, double iva, double re = 0,
                  const QString& articulo = QStringLiteral("TINTE"));

} // namespace pruebas
