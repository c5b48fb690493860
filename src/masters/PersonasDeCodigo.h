#pragma once
// The customers or suppliers whose record names a code of another master
// table (their payment method, their zone): the rows of the lists that show
// who uses a payment method, read in code order with the six columns those
// lists show, each value as the formatter shows it.

#include "platform/dao/Dao.h"

#include <QStringList>

#include <array>
#include <functional>

namespace brv {

// A column of the lists: its header, the table column it shows and its width in twips.
struct ColumnaPersona {
    const char* titulo;
    const char* campo;
    int anchoTwips;
};
inline constexpr std::array<ColumnaPersona, 6> kColumnasPersonas{{{"Codigo", "Codigo", 1000},
                                                                   {"Razon Social", "Razon Social", 2000},
                                                                   {"Domicilio", "Domicilio", 2000},
                                                                   {"Telefono 1", "Telefono 1", 1200},
                                                                   {"Cod. Postal", "Codigo Postal", 1000},
                                                                   {"Poblacion", "Poblacion", 1500}}};

// A row: the customer's or supplier's code and the texts of the six columns.
struct PersonaDeCodigo {
    qint32 codigo = 0;
    QStringList textos;
};

// Every row of `tabla` ("Clientes", "Proveedores") whose column `campo`
// ("Forma de Pago", "Zona") holds `codigo`, in the order of their codes,
// handed to `fila` as the walk reaches it. A failed read reaches the caller.
void RecorrerPersonasDeCodigo(dao::Database& bd, const QString& tabla, const QString& campo, qint32 codigo,
                              const std::function<void(PersonaDeCodigo&&)>& fila);

// The title of a printed list: "Clientes de la Forma de Pago: " + code + " - " + name.
QString TituloPersonasDeCodigo(const QString& principio, const QString& codigo, const QString& nombre);

} // namespace brv
