#pragma once
// Help of any window, the internet-connection check and the agenda-slot
// check: the three small routines that reach outside the company database.
//
// Settings (section "Instalación"): "PaginaSoporte", the support web page;
// "ManualAyuda", the user manual's file name in the data folder ("Manual.pdf"
// when empty); "ComprobacionInternet", the address probed to tell whether the
// computer is online (the support page when empty, else a public
// connectivity-check address).

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

namespace brv {

// True when an HTTP request to the probe address gets any answer within the
// time-out. No answer, a refused connection or an unknown host give False.
bool HayConexionInternet(int milisegundos = 3000);
// The address probed.
QString DireccionComprobacionInternet();

// Opens the help: the support web page when the computer is online, else the
// manual, else the message "No se encuentra el fichero de ayuda.". The
// window's name selects nothing: every window gets the same help.
void MostrarAyuda(const QString& ventana);

// Opens a web address or a file with the program the system chooses for it.
// Tests install their own opener to read the address instead of opening it.
using AbridorEnSistema = std::function<bool(const QUrl&)>;
AbridorEnSistema FijarAbridorEnSistema(AbridorEnSistema abridor);
bool AbrirEnSistema(const QUrl& direccion);

// Whether the agenda already holds an appointment or a blocked slot for that
// day, employee and slot row. The date is a day-first text ("dd-mm-yyyy").
// Opens "AGENDA.MDB" of the data folder; failures reach the caller.
bool HuecoAgendaOcupado(const QString& fecha, qint32 empleado, int linea);
bool HuecoAgendaOcupado(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea);

} // namespace brv
