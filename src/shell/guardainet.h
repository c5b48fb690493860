#pragma once
// The services of the help menu that reach beyond the program: the contact
// message, remote assistance, the installer of a further workstation, and
// the background picture fetched at start-up.
//
// Downloads go over HTTPS (platform/net/Descarga.h) into the data folder,
// off the interface thread: a download executor runs the transfer while the
// calling thread goes on with its events; the windows install one that also
// shows the progress and offers to cancel. A downloaded program is started
// only when its SHA-256 digest equals the one the installation set for it,
// and nothing is fetched or started while the computer is offline.
//
// Settings of the section "Instalación": "UrlFondo" (base address of the
// background pictures, ending in "/"), "UrlAsistenciaRemota" and
// "HuellaAsistenciaRemota" (the remote-support program and its digest),
// "UrlMultipuesto" (the workstation installer), "TelefonoSoporte" and
// "PaginaSoporte" (the contact message).

#include "platform/net/Descarga.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace brv {

// The background picture's file name, set by the main window's load.
inline QString FicheroFondo = QStringLiteral("fondobrin10.jpg");

// Runs a download and answers its result; `texto` says what is fetched.
using EjecutorDescarga = std::function<net::ResultadoDescarga(const net::PeticionDescarga&, const QString& texto)>;
// Installs the executor; returns the one it replaces. The default one runs
// the transfer on a thread of its own and waits with the caller's events running.
EjecutorDescarga FijarEjecutorDescarga(EjecutorDescarga ejecutor);
net::ResultadoDescarga DescargarConAvance(const net::PeticionDescarga& peticion, const QString& texto);
// The transfer on a thread of its own, answered once it is over; the calling
// thread keeps handling its events meanwhile. `avance` runs on that thread.
net::ResultadoDescarga DescargarEnHilo(const net::PeticionDescarga& peticion, const net::AvanceDescarga& avance = {});

// Starts a program without waiting for it; tests install their own to read
// what would be started. False when it could not be started.
using LanzadorPrograma = std::function<bool(const QString& programa, const QStringList& argumentos)>;
LanzadorPrograma FijarLanzadorPrograma(LanzadorPrograma lanzador);
bool LanzarPrograma(const QString& programa, const QStringList& argumentos);

// Whether the computer is online (core's check; tests replace it).
using ComprobadorConexion = std::function<bool()>;
ComprobadorConexion FijarComprobadorConexion(ComprobadorConexion comprobador);
bool HayConexion();

// ---- Contact message -------------------------------------------------------

QString TextoContacto();
// Shows it: OK only, no icon, the application title.
void mnuAyuContactar();

// ---- Remote assistance ----------------------------------------------------

// The remote-support program's file in the data folder; "" when its address is not set.
QString FicheroAsistenciaRemota();
// Runs remote assistance: the program is fetched when missing and started
// only when its digest matches "Instalación\HuellaAsistenciaRemota". Every
// case in which it is not started is told to the user. True when started.
bool mnuAyuConexion();

// ---- Workstation installer -------------------------------------------------

QString FicheroMultipuesto();
// Fetches the installer when missing and says "Fichero Descargado" once it
// is there. The installer is never started. True when the file is there.
bool DescargarMultipuesto();

// ---- Background picture ---------------------------------------------------

// Whether the start should fetch the background picture: an address is set,
// and the picture is missing or today is the first day of a month.
bool FondoPorDescargar(const QDate& hoy);
// Fetches it when online (synchronously, on the calling thread; the main
// window calls it from a thread of its own). `cancelar` stops the transfer.
net::ResultadoDescarga DescargarFondoPantalla(const std::atomic<bool>* cancelar = nullptr);

} // namespace brv
