#pragma once
// A company and its agenda for the agenda tests: a fresh data folder with a
// company file from the base schema (the time clock's tables made by their
// upgrade step) and "AGENDA.MDB" from the base schema, open as `agenda`.

#include "apoyo/EmpresaPrueba.h"

#include <QStringList>

namespace pruebas {

class ConAgenda : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every stored slot as "yyyy-MM-dd|employee|row|text", by day, employee and row.
    QStringList filas();
    // An employee of the company, with a clock code when one is given.
    void empleado(qint32 codigo, const QString& nombre, const QString& codigoFichaje = QString());

    dao::Database agenda;
};

} // namespace pruebas
