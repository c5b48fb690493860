#pragma once
// A company for the ticket screen: employees 1 Ana and 2 Luis, stations 1
// "Sillón 1" (salon 1) and 2 "Cabina" (salon 2), the generic customers 1
// and 2, customer 777 "PELUQUERIA SOL" with rate 5, discount table 3, 2.5 %
// prompt-payment discount, 10 % tip and a credit limit of 100; tickets
// 10000001 (till 1), 20000001 and 20000003 (till 2, the second with lines
// 1, 2 and 5) and 7 (till 0); the user "ana" with the new-ticket right.

#include "apoyo/EmpresaPrueba.h"

namespace pruebas {

class ConPantallaTicket : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;
    void ticket(qint64 numero, qint32 cliente, bool aplazado = false);
    void linea(qint64 numero, int linea, const QString& articulo, double cantidad, double precio);
    // Customers 1000 to 1000 + n - 1 named "CLIENTE n".
    void muchosClientes(int n);
};

} // namespace pruebas
