#pragma once
// A company for the cash desk windows: three tills (0, 1 and 3), income
// numbers 1, 2 and 7, expenses 1 and 2 (the second counted in closing 5),
// euros as the main currency beside pesetas, the clock on 15-03-2024, and
// the users "ana" (every record right) and "sinC92", "sinC93", "sinC94"
// (each without that one right).

#include "apoyo/EmpresaPrueba.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace brv {
class VentanaFichero;
}

namespace pruebas {

struct LineaTicketPrueba {
    double cantidad, precio, iva; // price with VAT included
};
// A ticket of till 1 dated 15-03-2024 (at 9:numero), in euros, for customer
// 7, neither invoiced nor deferred nor on account; `cabecera` overrides any
// of those columns and adds others. Its lines are numbered from 1.
void InsertarTicketPrueba(EmpresaPrueba& empresa, int numero, QVariantMap cabecera,
                          const std::vector<LineaTicketPrueba>& lineas);

class ConCaja : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every row of the table as "col1|col2|...", in the order of its first column.
    QStringList filas(const QString& tabla, const QStringList& columnas);
    QStringList cajas();
    QStringList ingresos();
    QStringList gastos();
    // The refusal of a right.
    static QString sinPermiso(const QString& usuario);
    // Runs a command of the window as a user without the right it needs:
    // the refusal box alone, the table as it was, no new record begun.
    void comprobarNegado(const QString& usuario, brv::VentanaFichero& ventana, const std::function<void()>& orden,
                         const std::function<QStringList()>& tabla);
    void movimiento(const QString& tabla, int numero, double importe, int caja, int historico = -1,
                    const QString& causante = QString());

private:
    int moneda_ = 0;
    double cambio_ = 0;
    bool dual_ = true;
};

} // namespace pruebas
