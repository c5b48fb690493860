#pragma once
// A company for the sales document tests: euros as the main currency, two
// decimals, one currency shown unless a test turns the second on; a
// customer, an agent, a payment method; documents of any kind written
// straight into their tables; the sales document window opened on a kind.

#include "apoyo/EmpresaPrueba.h"
#include "sales/ventanas/frmDocVentas.h"

#include <memory>
#include <vector>

namespace pruebas {

struct LineaPrueba {
    QString articulo;
    double cantidad = 0;
    double precio = 0;
    double descuento = 0;
    double iva = 0;
    double re = 0;
    QString descripcion = QStringLiteral("Artículo");
};

class ConDocVentas : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a document: its header (Numero, Fecha, Moneda 2 and the given
    // columns) and its lines numbered 1 to n, unless `numeros` gives them.
    void documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                   const std::vector<LineaPrueba>& lineas, const std::vector<int>& numeros = {});
    // Opens the window (of class V) on a kind: loaded, and activated once.
    template <class V = brv::frmDocVentas>
    V& abrir(const QString& clase, const QString& codigoBusqueda = QString())
    {
        auto v = std::make_unique<V>();
        V& r = *v;
        ventana = std::move(v);
        preparar(clase, codigoBusqueda);
        return r;
    }
    // Shows the window and makes it the active one (for focus and keys).
    void mostrar();
    // The rows of a table's columns, "a|b|c", in key order.
    QStringList filas(const QString& sql);

    std::unique_ptr<brv::frmDocVentas> ventana;

private:
    void preparar(const QString& clase, const QString& codigoBusqueda);
};

} // namespace pruebas
