#pragma once
// The floor plan of a salon: its stations on a grid of 64-pixel cells,
// 12 columns by 8 rows, each one free or busy (holding a parked ticket
// that is not invoiced); moving a station, arranging a salon in rows of
// seven and saving the positions.
//
// Every station of a salon is reachable: one never placed, one placed
// outside the grid and one hidden under another station of the same salon
// is shown in the first free cell, in reading order; when a salon holds
// more stations than the grid has cells, the plan grows by whole rows.

#include <QSet>
#include <QString>
#include <QVariant>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

inline constexpr int kLadoCeldaComedor = 64;
inline constexpr int kColumnasComedor = 12;
inline constexpr int kFilasComedor = 8;

struct DatosSalon {
    qint32 Codigo = 0;
    QString Nombre;
    QString texto() const; // "code - name"
};

struct DatosPuesto {
    qint32 Codigo = 0;
    QString Nombre;
    qint32 Salon = 0;
    int Horizontal = 0;
    int Vertical = 0;
    QString ArchivoImagen;        // own picture when free ("" the default)
    QString ArchivoImagenOcupado; // own picture when busy ("" the default)
    QString TextoPuesto;          // "code - name", as the choice hands back
};

// The salons in the table's order, and every station of every salon, with
// the cell each one is shown in (see above). Errors reach the caller.
std::vector<DatosSalon> LeerSalones(dao::Database& bd);
std::vector<DatosPuesto> LeerPuestos(dao::Database& bd);

// Gives every station of `salon` a cell of its own inside the plan, keeping
// the first station (in table order) of each cell it already holds.
void UbicarPuestos(std::vector<DatosPuesto>& puestos, qint32 salon);

// The rows of the plan of a salon: 8, or more when the stations need them.
int FilasComedor(const std::vector<DatosPuesto>& puestos, qint32 salon);

// The station of the salon in the cell, the first in table order; -1 when none.
int PuestoEnCelda(const std::vector<DatosPuesto>& puestos, qint32 salon, int columna, int fila);

// Dropping station `indice` on the cell: whether it moved there (a cell
// inside the plan not taken by another station of its salon).
bool SoltarPuesto(std::vector<DatosPuesto>& puestos, int indice, int columna, int fila, int filas);

// Arranges the stations of the salon in table order in rows of seven.
void OrdenarPuestos(std::vector<DatosPuesto>& puestos, qint32 salon);

// The codes of the stations that hold a parked ticket not yet invoiced: one
// query for every station.
QSet<qint32> PuestosOcupados(dao::Database& bd);

// Writes the positions of every station, in one transaction. Errors reach
// the caller, and nothing is written then.
void GuardarPosiciones(dao::Database& bd, const std::vector<DatosPuesto>& puestos);

} // namespace brv
