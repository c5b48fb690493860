#pragma once
// The history of stations and salons: the sales tickets rung up on a
// station, or on any station of a salon, with each ticket's total from the
// totals engine. A description of the history tabs for each of the two
// windows, and the checks before a station or a salon is deleted.

#include "ui/HistorialFichero.h"
#include "printing/modTotales.h"

namespace brv {

// The tickets of the station (`porSalon` false) or of the salon (true) in one
// company file, highest number first, each with its total as figure 0. A
// salon's tickets are those whose station exists and names the salon, and
// the salon exists, all in that file. The totals come from one run of the
// totals engine over the tickets selected.
std::vector<DocumentoHistorial> LeerTicketsPuesto(dao::Database& bd, const AjustesImportes& ajustes,
                                                  const FiltroHistorial& filtro, bool porSalon);

DescripcionHistorial DescripcionHistorialPuesto(const AjustesImportes& ajustes);
DescripcionHistorial DescripcionHistorialSalon(const AjustesImportes& ajustes);

// How many tickets carry the station's code (every one of them stays on the
// record and keeps counting for the station's code).
qint64 TicketsDelPuesto(dao::Database& bd, qint32 puesto);
// How many stations name the salon.
qint64 PuestosDelSalon(dao::Database& bd, qint32 salon);

// The stations of a salon for its stations tab: code, name and location,
// lowest code first.
struct PuestoDeSalon {
    qint32 codigo = 0;
    QString nombre;
    QString ubicacion;
};
std::vector<PuestoDeSalon> LeerPuestosSalon(dao::Database& bd, qint32 salon);

} // namespace brv
