#pragma once
// The tables of the options window's pages (EnlaceOpciones.h): which
// setting or column of "Datos Empresa" each control stands for and by what
// rule, page by page in the order of the window's category list, and the
// table of the list-header window frmCabeceras.
//
// The four device pages ("Impresora Tickets 1", "Cajón Portamonedas",
// "Visor", "Cajón AutoCobro") take their model lists from the devices'
// own preset tables (PresetsImpresoraTicket, ModelosCajon, ModelosVisor),
// and check what is typed as the devices will read it: control codes,
// serial line settings, the port pause and the CashLogy address and port.

#include "company/EnlaceOpciones.h"

namespace brv {

// Positions of the pages in the category list, from 0.
enum PaginaConfiguracion {
    kPaginaGeneral = 0,
    kPaginaRegion = 1,
    kPaginaEmpresa = 2,
    kPaginaImpresoraTickets = 3,
    kPaginaCajon = 4,
    kPaginaVisor = 5,
    kPaginaAutoCobro = 6,
    kPaginaSms = 7,
    kPaginaConfiguraciones = 8,
    kNumeroPaginasConfiguracion = 9,
};

// Every page, in the order of the category list; their loaders run and
// their savers write in this order.
const std::vector<PaginaOpciones>& PaginasConfiguracion();
const PaginaOpciones& PaginaConfiguracionEn(int posicion);
// The page whose category is that text ("SMS"); -1 when none is.
int PosicionCategoria(const QString& categoria);

// The five company lines that may head printed lists.
const PaginaOpciones& PaginaCabeceras();

// Why the agenda's hours cannot be stored, "" when they can: the first and
// last hour must each be a time (h:mm or h:mm:ss) and the first come before
// the last, an end of "00:00" standing for midnight at the end of the day;
// an empty box stands for the agenda's own default ("08:00", "22:00"), as
// the agenda reads it.
// Then, when the agenda has registered its side of a change of the hours,
// whatever the agenda says against the hours typed (a slot that would lose
// its time).
QString ComprobarHorasAgenda(const ValoresOpciones& valores);

// The agenda's side of a change of its hours, registered by the agenda at
// start-up: `comprobar` says why the agenda cannot take the hours typed
// ("" when it can); `cambiar` lays the stored appointments out on them and
// runs `guardar`, the write of the settings, inside the same transaction,
// throwing when it cannot. The three texts are the first hour, the last
// hour and the interval as the settings keep them.
struct CambioHorasAgenda {
    std::function<QString(const QString& inicio, const QString& fin, const QString& intervalo)> comprobar;
    std::function<void(const QString& inicio, const QString& fin, const QString& intervalo,
                       const std::function<void()>& guardar)>
        cambiar;
};
void RegistrarCambioHorasAgenda(CambioHorasAgenda cambio);
// Stores settings that carry the agenda's hours (the three texts as the
// settings will keep them): through the agenda's side when it is
// registered, so that no appointment changes its time, else by `guardar`
// alone. A refusal or a failure throws, with nothing stored. Every write
// that may change the hours goes this way: the options window's page and
// a saved configuration loaded.
void GuardarHorasAgenda(const QString& inicio, const QString& fin, const QString& intervalo,
                        const std::function<void()>& guardar);
// Stores the page "Región / País" so (GuardarHorasAgenda).
void GuardarPaginaHorasAgenda(const ValoresOpciones& valores, const std::function<void()>& guardar);

} // namespace brv
