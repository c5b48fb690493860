#pragma once
// A company for the purchase document tests (apoyo/ApoyoDocumentos.h): two
// suppliers and a customer that shares a supplier's code, two payment
// methods, four tax types, articles with their supplier slots and the
// discount grid; a purchase window opened on a kind.

#include "apoyo/ApoyoDocumentos.h"
#include "purchases/ventanas/frmDocCompras.h"

namespace pruebas {

inline const QString kPedidosProveedor = QStringLiteral("Pedidos a Proveedores");
inline const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");

class ConDocCompras : public ConDocumentos {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window (of class V) on a kind: loaded, and activated once.
    template <class V = brv::frmDocCompras>
    V& abrir(const QString& clase, const QString& codigoBusqueda = QString())
    {
        return ConDocumentos::abrir<V>(clase, codigoBusqueda);
    }
    // An article: reference, description, last purchase price, minimum
    // purchase quantity, the three supplier slots with their prices, its
    // discount table and tax type, and its units per box.
    struct Articulo {
        const char* referencia;
        const char* descripcion;
        double ultimoPrecio;
        double minimo;
        qint32 proveedores[3];
        double precios[3];
        int tablaDescuento;
        int tipoImpuesto;
        double unidadesBulto;
    };
    void articulo(const Articulo& a);
    // Types a header field's text and leaves the field.
    static void escribir(brv::VentanaDocumento& v, int campo, const QString& texto);
    // The toolbar's keys in order, "|" for a separator, joined by blanks.
    static QString botonesBarra(const brv::VentanaDocumento& v);
    // The document list's headings, and its rows as shown, "a|b|c".
    static QStringList titulosLista(brv::VentanaDocumento& v);
    static QStringList filasLista(brv::VentanaDocumento& v);
};

} // namespace pruebas
