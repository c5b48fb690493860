#pragma once
// A company for the sales document tests (apoyo/ApoyoDocumentos.h) with a
// customer, an agent and a payment method; a sales window opened on a kind.

#include "apoyo/ApoyoDocumentos.h"
#include "sales/ventanas/frmDocVentas.h"

namespace pruebas {

class ConDocVentas : public ConDocumentos {
protected:
    void SetUp() override;

    // Opens the window (of class V) on a kind: loaded, and activated once.
    template <class V = brv::frmDocVentas>
    V& abrir(const QString& clase, const QString& codigoBusqueda = QString())
    {
        return ConDocumentos::abrir<V>(clase, codigoBusqueda);
    }
};

} // namespace pruebas
