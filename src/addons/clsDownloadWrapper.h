#pragma once
// File downloads.
class clsDownloadWrapper {};
