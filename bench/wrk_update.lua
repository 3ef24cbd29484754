-- wrk script: update requests for the hundred accounts the load script made, each with fresh
-- counters (every update writes and syncs; the best distance stays, so the ranking does not change).
local n = 0
local counters = {"adduserlogin", "addcountplaybutton", "addrestartbutton", "addcountchestbutton",
                  "addcountadschestbutton", "addcountrankbutton", "addcountcomebackbutton",
                  "addcountcomebackadsbutton", "addstayhomepage", "addfinished"}
request = function()
  n = n + 1
  local name = "Bench" .. (n % 100)
  local body = "addusername=" .. name .. "&addemailplayer=bench%40example.org&adddistance=1"
  for _, c in ipairs(counters) do body = body .. "&" .. c .. "=" .. n end
  body = body .. "&wherefield=username&wherecondition=" .. name
  return wrk.format("POST", "/update_leaderboard.php",
                    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
