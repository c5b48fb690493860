#pragma once
// A company for the treasury windows and files: the company record of
// "Peluquería Centro S.L." (NIF B12345678, in Bilbao), euros as the main
// currency beside pesetas at 166.386, the clock on 15-01-2025 at 10:30:00,
// till 1 "Mostrador", and two customers who signed their direct-debit
// mandate: 7 "Ana García" (ES91 2100 0418 45 0200051332, CAIXESBBXXX) and
// 12 "Íñigo Pérez" (ES80 0182 2370 44 0201234567, no BIC of his own); agent 3
// "Luis Agente" with a bank account; the users "ana" (every right of the
// receipts) and "sinC92", "sinC93", "sinC94" (each without that one right).

#include "apoyo/EmpresaPrueba.h"
#include "treasury/Sepa1914.h"

#include <QStringList>
#include <QVariantMap>

namespace pruebas {

// The company's creditor data for its remittances: format "19-14", debits
// collected on 20-01-2025, the account ES91 2100 0418 45 0200051332, the
// name "PELUQUERÍA CENTRO S.L." and business code "000".
brv::AcreedorRemesa AcreedorPrueba();

class ConTesoreria : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A customer receipt: number, amount in euros, customer, due date
    // (day of January 2025) and state; `otros` overrides or adds columns.
    // The bank data are the customer's own.
    void recibo(int numero, double importe, int cliente, int dia, const QString& estado = QStringLiteral("Pendiente"),
                const QVariantMap& otros = {});
    // Every row of the table as "col1|col2|...", in the order of its first column.
    QStringList filas(const QString& tabla, const QStringList& columnas);

private:
    int moneda_ = 0;
    double cambio_ = 0;
    bool dual_ = true;
    QString nif_, razon_, estadoInicial_;
};

} // namespace pruebas
