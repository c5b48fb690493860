#pragma once
// A company for the point-of-sale windows: euros with two decimals, the
// generic customers 9000 (cash) and 9001 (card), real customers 25 and 37,
// the payment methods "Bizum" (1) and "Cheque" (3) shown at the point of
// sale beside "Transferencia" (2) that is not, two ticket print formats and
// one invoice format, no installed printer, and every point-of-sale setting
// absent.

#include "apoyo/EmpresaPrueba.h"

namespace pruebas {

class ConPuntoVenta : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ajuste(const char* seccion, const char* clave, const QString& valor);

private:
    struct Anterior;
    std::shared_ptr<Anterior> anterior_;
};

} // namespace pruebas
